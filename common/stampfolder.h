#pragma once

#include "common/filestamp.h"

#include <optional>
#include <string>

namespace ts {

// A folder opened once for the stamps of many files in it: each stamp then looks up one name instead of the
// whole path again, which is most of the cost of a stamp with thousands of files. Where the folder cannot be
// opened, and for a name that leads out of it, stamps are taken by path: the results are fileStamp's.
class StampFolder {
public:
    // `folder` ends with a separator, as the program's folder names do.
    explicit StampFolder(std::string folder);
    ~StampFolder();
    StampFolder(const StampFolder&) = delete;
    StampFolder& operator=(const StampFolder&) = delete;

    std::optional<FileStamp> stamp(const std::string& name) const;
    std::string path(const std::string& name) const { return m_folder + name; }

private:
    std::string m_folder;
    int m_descriptor = -1; // the open folder, where the system has such handles
};

} // namespace ts
