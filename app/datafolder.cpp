/*
 * Decides where the program keeps its data and fills that place on a first run. The switch settles
 * for the program folder at once; otherwise the per-user folder is derived from configHome, and
 * its pictures folder is the mark that set-up is done. Without that mark the folders are made and
 * the defaults copied in, and a failure leads back to the program folder with setUpFailed set.
 * Paths are joined as plain strings, so programFolder must end with "/".
 */
#include "app/datafolder.h"

#include "common/picturesfolder.h"

#include <filesystem>
#include <system_error>

namespace ts {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsbSwitch = "/USB";
constexpr const char* kFolderName = "Tapseek/";
constexpr const char* kDefaultFiles[] = {"config.dat", "se_data.dat"};

void copyIfMissing(const fs::path& source, const fs::path& target)
{
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::skip_existing, error);
}

Folders inProgramFolder(const std::string& programFolder, bool setUpFailed)
{
    return {programFolder, programFolder + kPicturesFolder, setUpFailed};
}

} // namespace

std::string perUserDataFolder(const std::string& configHome)
{
    if (configHome.empty()) {
        return {};
    }
    // "/home/u/.config" and "/home/u/.config/" both give "/home/u/.config/Tapseek/".
    const bool hasDelimiter = configHome.back() == '/';
    return configHome + (hasDelimiter ? "" : "/") + kFolderName;
}

Folders decideFolders(const std::string& firstArgument, const std::string& programFolder, const std::string& configHome)
{
    if (firstArgument == kUsbSwitch) {
        return inProgramFolder(programFolder, false);
    }
    const std::string dataFolder = perUserDataFolder(configHome);
    if (dataFolder.empty()) {
        return inProgramFolder(programFolder, true);
    }
    const Folders folders{dataFolder, dataFolder + kPicturesFolder, false};
    std::error_code error;
    if (fs::is_directory(folders.picturesFolder, error)) {
        return folders;
    }
    if (!firstRunSetUp(folders.dataFolder, folders.picturesFolder, programFolder)) {
        return inProgramFolder(programFolder, true);
    }
    return folders;
}

bool firstRunSetUp(const std::string& dataFolder, const std::string& picturesFolder, const std::string& programFolder)
{
    std::error_code error;
    if (fs::is_directory(picturesFolder, error)) {
        return true;
    }
    fs::create_directories(picturesFolder, error);
    // The second look makes sure that a folder really stands there before anything is copied into
    // it.
    if (error || !fs::is_directory(picturesFolder, error)) {
        return false;
    }
    for (const char* name : kDefaultFiles) {
        copyIfMissing(fs::path(programFolder) / name, fs::path(dataFolder) / name);
    }
    copyFolder(programFolder + kPicturesFolder, picturesFolder);
    return true;
}

// Links are copied as what they point to, so a planted link in the program folder gives a plain file.
void copyFolder(const std::string& source, const std::string& target)
{
    std::error_code error;
    // A source that cannot be opened copies nothing. A failure on one entry does not end the loop,
    // so the entries after it are still copied.
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
        const fs::path name = it->path().filename();
        if (it->is_directory(error)) {
            const fs::path subTarget = fs::path(target) / name;
            fs::create_directory(subTarget, error);
            copyFolder(it->path().string() + "/", subTarget.string() + "/");
        } else {
            copyIfMissing(it->path(), fs::path(target) / name);
        }
        error.clear();
    }
}

} // namespace ts
