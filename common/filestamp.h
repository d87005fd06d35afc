#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ts {

// What the file system tells of a file without reading it. A write, a replacement through a rename and a change
// of its times all change the stamp, except a write within the same tick of the file system's clock as the one
// before it: whoever keeps a stamp must also compare the content of a file that changed that recently.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // since the epoch, as the file system's clock counts
    std::int64_t changedNs = 0;  // status change: any write, rename or change of the times moves it
    std::uint64_t inode = 0;

    bool operator==(const FileStamp& other) const
    {
        return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs &&
               inode == other.inode;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }

    // The later of the two times.
    std::int64_t latestNs() const { return modifiedNs > changedNs ? modifiedNs : changedNs; }
};

// The stamp of a regular file (links followed); nothing for anything else or a file that is not there.
std::optional<FileStamp> fileStamp(const std::string& path);

// The wall clock the file system stamps files with, in nanoseconds since the epoch.
std::int64_t fileClockNowNs();

// A 64-bit hash of the bytes, fast enough for megabytes: it tells damaged or changed bytes from the ones it was
// taken of, and is no defence against anybody who wants to forge them.
std::uint64_t contentHash(std::string_view bytes);

} // namespace ts
