/*
 * Reduces a stat result to size, times and inode, with times as nanosecond counts that can be
 * compared directly with the current clock reading.
 */
#include "common/filestamp.h"

#include "common/statstamp.h"

#include <ctime>
#include <sys/stat.h>

namespace ts {
namespace {

std::int64_t nanoseconds(const timespec& time)
{
    // Widened before multiplying, so a narrower time_t cannot overflow: 2 s and 5 ns give
    // 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

} // namespace

std::optional<FileStamp> stampOf(const struct stat& status)
{
    // Folders, devices and pipes get no stamp.
    if (!S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    FileStamp stamp;
    stamp.size = static_cast<std::uint64_t>(status.st_size);
    stamp.modifiedNs = nanoseconds(status.st_mtim);
    stamp.changedNs = nanoseconds(status.st_ctim);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    return stamp;
}

std::optional<FileStamp> fileStamp(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return stampOf(status);
}

std::int64_t fileClockNowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

} // namespace ts
