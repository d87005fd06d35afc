/*
 * Collects search engines from browser profiles by walking fixed tables of folders below the home
 * folder. Each subfolder that holds the browser's engine file counts as a profile; the file goes
 * to the reader for that browser family, and the engines read are merged into one scan. A set of
 * titles shared by all profiles keeps the first engine of each title, so the order of the tables
 * decides which browser wins.
 */
#include "catalogue/browserprofiles.h"

#include "catalogue/chromiumwebdata.h"
#include "catalogue/firefoxsearchfile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace ts {
namespace {

namespace fs = std::filesystem;

// The folder has no leading slash because it is appended directly to a home folder that ends with
// one. Of the two tables, only the Chromium one has its browser name passed on to the reader.
struct ProfileFolder {
    const char* browser;
    const char* folder; // below the home folder; each of its subfolders may be a profile
};

// Firefox keeps its profiles below these, one subfolder each.
constexpr ProfileFolder kFirefoxFolders[] = {
    {"Firefox", ".mozilla/firefox"},
    {"Firefox", ".config/mozilla/firefox"},
    {"Firefox", ".var/app/org.mozilla.firefox/.mozilla/firefox"},
    {"Firefox", ".var/app/org.mozilla.firefox/config/mozilla/firefox"},
    {"Firefox", "snap/firefox/common/.mozilla/firefox"},
};

// The Chromium family: "Default", "Profile 1", ... below the browser's folder.
constexpr ProfileFolder kChromiumFolders[] = {
    {"Chromium", ".config/chromium"},
    {"Chromium", ".var/app/org.chromium.Chromium/config/chromium"},
    {"Chromium", "snap/chromium/common/chromium"},
    {"Chrome", ".config/google-chrome"},
    {"Chrome", ".var/app/com.google.Chrome/config/google-chrome"},
    {"Brave", ".config/BraveSoftware/Brave-Browser"},
    {"Brave", ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"},
    {"Brave", "snap/brave/current/.config/BraveSoftware/Brave-Browser"},
};

// The subfolders of folder that hold fileName, in name order so that the result does not depend on the disk.
std::vector<std::string> profilesHolding(const std::string& folder, const char* fileName)
{
    std::vector<std::string> files;
    std::error_code error;
    // Errors go into the code instead of being thrown, so a browser that is not installed just
    // gives an empty list. The increment overwrites whatever the file test below left in error, so
    // a subfolder without the file does not end the loop.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path candidate = it->path() / fileName;
        if (fs::is_regular_file(candidate, error)) {
            files.push_back(candidate.string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void addEngines(BrowserEngineScan& scan, std::unordered_set<std::string>& titles, std::vector<BrowserEngine> engines)
{
    // Counted before the engines are looked at, so a profile that yielded none still counts; the
    // choice of message at the end of the scan relies on this.
    ++scan.profiles;
    for (BrowserEngine& engine : engines) {
        if (scan.engines.size() == kMaxBrowserEngines) {
            return;
        }
        // The set gets its own copy of the title, which leaves the engine free to be moved
        // afterwards. Titles are compared exactly: "Google" and "google" both stay.
        if (titles.insert(engine.title).second) {
            scan.engines.push_back(std::move(engine));
        }
    }
}

} // namespace

BrowserEngineScan findBrowserEngines(const std::string& homeFolder)
{
    BrowserEngineScan scan;
    std::unordered_set<std::string> titles;
    for (const ProfileFolder& place : kFirefoxFolders) {
        for (const std::string& file : profilesHolding(homeFolder + place.folder, "search.json.mozlz4")) {
            addEngines(scan, titles, firefox::readSearchFile(file));
        }
    }
    for (const ProfileFolder& place : kChromiumFolders) {
        for (const std::string& file : profilesHolding(homeFolder + place.folder, "Web Data")) {
            addEngines(scan, titles, chromium::readWebData(file, place.browser));
        }
    }
    // Without profiles the engine list is empty too, so this case must be tested first or the
    // second message would hide it.
    if (scan.profiles == 0) {
        scan.message = UserMessage::lookedUp(language::kNoBrowserProfiles);
    } else if (scan.engines.empty()) {
        scan.message = UserMessage::lookedUp(language::kNoBrowserEngines);
    }
    return scan;
}

} // namespace ts
