/*
 * Builds a file's stamp from its size, times and file index, read through a handle opened for
 * attributes only, and reads the system clock on the same scale. Both paths go through
 * nanoseconds(), so a stamp's times and fileClockNowNs() can be compared directly.
 */
#include "common/filestamp.h"
#include "platform/win32/widetext.h"

#include <windows.h>

namespace ts {
namespace {

// FILETIME counts 100 ns ticks since 1601; the stamps count nanoseconds since 1970.
constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000LL;

std::int64_t nanoseconds(LARGE_INTEGER ticks)
{
    // One tick past the start of 1970, 116444736000000001, gives 100; times before 1970 come out
    // negative.
    return (ticks.QuadPart - kTicksFrom1601To1970) * 100;
}

std::int64_t nanoseconds(FILETIME time)
{
    // The halves are copied one by one because a FILETIME need not be aligned like a 64-bit
    // integer.
    LARGE_INTEGER ticks;
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = static_cast<LONG>(time.dwHighDateTime);
    return nanoseconds(ticks);
}

} // namespace

// The file index stands for the inode, and the change time of the file's basic information for the status change.
std::optional<FileStamp> fileStamp(const std::string& path)
{
    // Sharing read, write and delete lets other programs go on using the file while it is open
    // here.
    const HANDLE file =
        ::CreateFileW(platform::win32::wideFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    FILE_BASIC_INFO basic{};
    const bool known = ::GetFileInformationByHandle(file, &information) != 0 &&
                       ::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) != 0;
    ::CloseHandle(file);
    if (!known || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    FileStamp stamp;
    // The high half counts units of 4 GiB: high 1 and low 5 make 4294967301 bytes. It is widened
    // before the shift, which would otherwise overflow 32 bits.
    stamp.size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    stamp.modifiedNs = nanoseconds(information.ftLastWriteTime);
    stamp.changedNs = nanoseconds(basic.ChangeTime);
    stamp.inode = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return stamp;
}

std::int64_t fileClockNowNs()
{
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    return nanoseconds(now);
}

} // namespace ts
