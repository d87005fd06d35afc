#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ts {

// The whole content of a file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

bool fileExists(const std::string& path);

// Replaces the file through a temporary file in the same folder and a rename, so a crash or a full disk
// leaves either the old or the new content. Throws WriteError with the file's path on failure.
void writeWholeFile(const std::string& path, std::string_view bytes);

} // namespace ts
