#pragma once

#include "catalogue/browserengine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Firefox keeps a profile's search engines in "search.json.mozlz4": JSON compressed as one lz4 block behind a
// header of its own.
namespace ts::firefox {

// The file's content: the magic "mozLz40\0", the size of the content as 4 bytes little-endian, then the block.
// Nothing when the header is wrong, the size is implausible (over 16 MiB, or a block larger than one of that
// size can be) or the block does not decompress to that size.
std::optional<std::string> decompressMozLz4(std::string_view file);

// The engines of the JSON text that can be searched with a GET address holding {searchTerms}; engines that the
// browser brings along and keeps only as a name (newer versions do so) have no address and are left out. At most
// kMaxBrowserEngines.
std::vector<BrowserEngine> enginesOfSearchJson(std::string_view json);

// Both for the file at path, whose header is checked before the rest is read; nothing when it cannot be read.
std::vector<BrowserEngine> readSearchFile(const std::string& path);

} // namespace ts::firefox
