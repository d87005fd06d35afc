#include "common/wholefile.h"

#include "common/temporaryname.h"
#include "common/writeerror.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ts {
namespace {

constexpr std::size_t kMinimumGrowth = 65536;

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

// The file a link leads to, through links to links; the path itself when it is no link. Empty for a loop.
std::string linkTarget(std::string path)
{
    constexpr int kMaxLinks = 40; // as the kernel's own limit
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
            return {};
        }
        const std::string next(buffer.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
    }
    return {};
}

} // namespace

std::optional<std::string> readWholeFile(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* open) { ::close(*open); });
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    // Read straight into a buffer of the size the file has, with one byte more for the read that finds the end:
    // a large file costs one allocation and one copy. A file that grows meanwhile, or that tells no size (as in
    // /proc), is still read to its end.
    std::string content(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == content.size()) {
            content.resize(std::max(2 * content.size(), kMinimumGrowth));
        }
        const ssize_t got = ::read(fd, content.data() + have, content.size() - have);
        if (got == 0) {
            content.resize(have);
            return content;
        }
        if (got < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (got > 0) {
            have += static_cast<std::size_t>(got);
        }
    }
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isNotARegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

void writeWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string target = linkTarget(path);
    // A rename over a FIFO or a device would silently put a plain file in its place.
    if (target.empty() || isNotARegularFile(target)) {
        throw WriteError(path);
    }
    TemporaryFile temp(target);
    const bool written = temp.isOpen() && ::fchmod(temp.fd(), modeFor(target)) == 0 && writeAll(temp.fd(), bytes) &&
                         ::fsync(temp.fd()) == 0 && temp.closeFile() && temp.renameTo(target);
    if (!written) {
        throw WriteError(path);
    }
    syncFolder(folderOf(target));
}

void removeStaleTemporaryFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string path = prefix + entry->d_name;
        struct stat st {};
        if (isTemporaryName(entry->d_name) && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid()) {
            ::unlink(path.c_str());
        }
    }
}

} // namespace ts
