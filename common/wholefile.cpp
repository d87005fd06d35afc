#include "wholefile.h"

#include "writeerror.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ts {
namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Owns the temporary file until it has been renamed into place.
class TemporaryFile final {
public:
    explicit TemporaryFile(const std::string& target) : m_name(target + ".XXXXXX")
    {
        std::vector<char> templ(m_name.begin(), m_name.end());
        templ.push_back('\0');
        m_fd = ::mkstemp(templ.data());
        m_created = m_fd >= 0;
        m_name.assign(templ.data());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        closeFile();
        if (m_created && !m_renamed) {
            ::unlink(m_name.c_str());
        }
    }

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    bool closeFile()
    {
        if (m_fd < 0) {
            return true;
        }
        const bool ok = ::close(m_fd) == 0;
        m_fd = -1;
        return ok;
    }
    bool renameTo(const std::string& target)
    {
        m_renamed = ::rename(m_name.c_str(), target.c_str()) == 0;
        return m_renamed;
    }

private:
    std::string m_name;
    int m_fd = -1;
    bool m_created = false;
    bool m_renamed = false;
};

// A replaced file keeps its permissions; a new one gets the usual rw-r--r--.
mode_t modeFor(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    return 0644;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void writeWholeFile(const std::string& path, std::string_view bytes)
{
    TemporaryFile temp(path);
    const bool written = temp.isOpen() && ::fchmod(temp.fd(), modeFor(path)) == 0 && writeAll(temp.fd(), bytes) &&
                         ::fsync(temp.fd()) == 0 && temp.closeFile() && temp.renameTo(path);
    if (!written) {
        throw WriteError(path);
    }
    syncFolder(folderOf(path));
}

} // namespace ts
