#pragma once

#include <string>

namespace ts {

struct Folders {
    std::string dataFolder;     // ends with "/"
    std::string picturesFolder; // dataFolder + "s_img/"
    bool setUpFailed = false;   // the per-user folder could not be made; the program folder stands in
};

// The per-user folder: configHome + "/Tapseek/". An empty configHome is treated as a folder that cannot be made.
std::string perUserDataFolder(const std::string& configHome);

// "/USB" (exactly) keeps everything in the program folder; otherwise the per-user folder, set up at the first
// run and whenever its pictures folder is missing. programFolder ends with "/".
Folders decideFolders(const std::string& firstArgument, const std::string& programFolder,
                      const std::string& configHome);

// Makes the pictures folder with its parents and copies the defaults in without overwriting; copies that fail
// are not counted. False only when the folders cannot be made.
bool firstRunSetUp(const std::string& dataFolder, const std::string& picturesFolder, const std::string& programFolder);

// Every entry of source into target, sub-folders included and made as needed, never over an existing file.
void copyFolder(const std::string& source, const std::string& target);

} // namespace ts
