#pragma once

#include "benchfolder.h"

#include <string>
#include <vector>

namespace ts::bench {

// A data folder as a hotkey press finds it: the shipped config.dat, a catalogue of enabled engines and their
// pictures in s_img/. The engines take the shipped pictures in turn, so every icon decodes a real picture.
class PopupFolder {
public:
    // pictureFolder holds the shipped engine pictures (*.png); it must hold at least one.
    PopupFolder(int engineCount, const std::string& pictureFolder);

    // Ends with "/".
    const std::string& dataFolder() const { return m_folder.path(); }
    int engineCount() const { return m_engineCount; }
    // The picture file of each engine, in catalogue order.
    const std::vector<std::string>& enginePictures() const { return m_enginePictures; }

private:
    BenchFolder m_folder;
    int m_engineCount;
    std::vector<std::string> m_enginePictures;
};

} // namespace ts::bench
