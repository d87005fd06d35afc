#include "common/stampfolder.h"

#include "common/statstamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {

StampFolder::StampFolder(std::string folder)
    : m_folder(std::move(folder)), m_descriptor(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{}

StampFolder::~StampFolder()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

// A name with a slash in it may be absolute or climb out: only the path says for certain where it leads.
std::optional<FileStamp> StampFolder::stamp(const std::string& name) const
{
    if (m_descriptor < 0 || name.empty() || name.find('/') != std::string::npos) {
        return fileStamp(path(name));
    }
    struct stat status {};
    if (::fstatat(m_descriptor, name.c_str(), &status, 0) != 0) {
        return std::nullopt;
    }
    return stampOf(status);
}

} // namespace ts
