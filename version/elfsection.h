#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ts {

// The first length bytes of the named section of a little-endian ELF file (32 or 64 bit). Nothing when the file
// is no such ELF file, has no such section with content, the section is shorter, or a header points outside the
// file: the file comes from outside, so every offset is checked before it is used.
std::optional<std::string> readElfSection(const std::string& path, std::string_view name, std::size_t length);

} // namespace ts
