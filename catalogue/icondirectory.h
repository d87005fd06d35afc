#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The directory at the start of an ICO file, read before any of its pictures is decoded: a stranger's icon may
// name thousands of pictures, or one huge picture thousands of times, and only one of them is wanted.
namespace ts::icons {

// Real icons hold a handful of sizes; a directory with more entries is refused whole.
inline constexpr std::size_t kMaxIconEntries = 64;

struct IconEntry {
    int width = 0; // as the directory states it: 1 to 256
    int height = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    std::size_t directoryAt = 0; // where the entry stands in the directory
};

// Whether the bytes begin as an ICO file does (reserved 0, type 1).
bool looksLikeIco(std::string_view bytes);

// The entries of the directory; nothing when it is no ICO directory, holds no entry or more than
// kMaxIconEntries, or an entry's picture lies outside the bytes.
std::optional<std::vector<IconEntry>> readIconDirectory(std::string_view bytes);

// The entry whose stated size is closest to side pixels; ties go to the larger, which scales down better.
std::size_t closestEntry(const std::vector<IconEntry>& entries, int side);

// The chosen entry alone: its bytes when they are a PNG, else an ICO file holding only that entry.
std::string entryPicture(std::string_view bytes, const IconEntry& entry);

// Whether bytes begin with the PNG signature.
bool isPng(std::string_view bytes);

} // namespace ts::icons
