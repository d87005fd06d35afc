#include "common/stampfolder.h"

namespace ts {

// Windows looks up every path whole; the folder is only a name here.
StampFolder::StampFolder(std::string folder) : m_folder(std::move(folder)) {}

StampFolder::~StampFolder() = default;

std::optional<FileStamp> StampFolder::stamp(const std::string& name) const
{
    return fileStamp(path(name));
}

} // namespace ts
