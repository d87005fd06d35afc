#include "catalogue/boundedfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {
namespace {

class OpenFile final {
public:
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
    explicit OpenFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The size of a regular file, or nothing.
    std::optional<std::size_t> regularSize() const
    {
        struct stat status {};
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(status.st_size);
    }

    // Up to count bytes; nothing on a read error.
    std::optional<std::string> read(std::size_t count) const
    {
        std::string bytes(count, '\0');
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = ::read(m_fd, bytes.data() + done, count - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                return std::nullopt;
            }
            if (got == 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
        return bytes;
    }

private:
    int m_fd;
};

} // namespace

std::optional<std::string> readBoundedFile(const std::string& path, std::size_t maxBytes)
{
    const OpenFile file(path);
    const auto size = file.regularSize();
    if (!size || *size > maxBytes) {
        return std::nullopt;
    }
    // One byte more than measured tells a file that grew since: it is being written, and refused.
    auto bytes = file.read(*size + 1);
    if (!bytes || bytes->size() > *size) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> readFileStart(const std::string& path, std::size_t count)
{
    const OpenFile file(path);
    if (!file.regularSize()) {
        return std::nullopt;
    }
    return file.read(count);
}

} // namespace ts
