#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Files of other programs, read with a limit: a browser profile may hold anything, and sandboxed browsers can
// write their profiles themselves.
namespace ts {

// The content of the regular file at path (links followed) when it holds at most maxBytes; nothing when it is
// larger, grows while it is read, cannot be read, or is a FIFO, a device or a folder.
std::optional<std::string> readBoundedFile(const std::string& path, std::size_t maxBytes);
// The first count bytes of the regular file at path (fewer when it is shorter), without reading the rest.
std::optional<std::string> readFileStart(const std::string& path, std::size_t count);

} // namespace ts
