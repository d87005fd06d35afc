/*
 * Fills a data folder on disk in the order its parts depend on each other: the settings file, the
 * copied pictures, the catalogue that names them, and last the picture cache refreshed from that
 * folder. All of it runs in the constructor, so a step that throws leaves the caller without an
 * object instead of with a half-filled one.
 */
#include "popupfolder.h"

#include "catalogue/cataloguefile.h"
#include "catalogue/picturecache.h"
#include "common/settingsfile.h"
#include "common/wholefile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace ts::bench {
namespace {

// Sorted, so both sizes and every run give the engines the same pictures.
std::vector<std::string> pictureNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The extension is compared exactly, so "a.png" is taken and "a.PNG" is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            names.push_back(entry.path().filename().string());
        }
    }
    // The constructor takes indexes modulo the size of this list, so an empty one must not get out
    // of here.
    if (names.empty()) {
        throw std::runtime_error("no engine pictures in " + folder);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void copyFile(const std::string& from, const std::string& to)
{
    const auto bytes = readWholeFile(from);
    if (!bytes) {
        throw std::runtime_error("missing " + from);
    }
    writeWholeFile(to, *bytes);
}

} // namespace

PopupFolder::PopupFolder(int engineCount, const std::string& pictureFolder) : m_engineCount(engineCount)
{
    writeWholeFile(m_folder.file(SettingsFile::kFileName), shippedFile(SettingsFile::kFileName));
    const std::string pictures = m_folder.file("s_img/");
    std::filesystem::create_directory(pictures);
    const std::vector<std::string> names = pictureNames(pictureFolder);
    for (const std::string& name : names) {
        copyFile(pictureFolder + "/" + name, pictures + name);
    }

    std::vector<SearchEngine> engines;
    for (int i = 0; i < engineCount; ++i) {
        SearchEngine engine;
        engine.title = "Engine " + std::to_string(i + 1);
        engine.url = "https://search" + std::to_string(i + 1) + ".example.org/find?q=[KEY]";
        // With three pictures, engines 1 to 4 get the pictures 0, 1, 2 and 0. The catalogue stores
        // the bare file name, while m_enginePictures gets the whole path.
        engine.picture = names[static_cast<std::size_t>(i) % names.size()];
        engine.coding = "UTF-8";
        // Reads engine.picture, so it has to come before the engine is moved into the list.
        m_enginePictures.push_back(pictures + *engine.picture);
        engines.push_back(std::move(engine));
    }
    CatalogueFile(m_folder.path()).writeBack(engines);
    // The decoded pictures as the resident program keeps them, long after the files were written: a press then
    // reads no picture file.
    pictures::PictureCache::refresh(m_folder.path(), fileClockNowNs() + 2 * pictures::PictureCacheFile::kSettleNs);
}

} // namespace ts::bench
