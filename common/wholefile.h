#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ts {

// The whole content of a regular file (links followed), or nothing when there is none or it cannot be read. A
// FIFO, a device or a folder is never read.
std::optional<std::string> readWholeFile(const std::string& path);

bool fileExists(const std::string& path);
// Something is there (links followed) that is no regular file: a folder, a FIFO, a device, a socket.
bool isNotARegularFile(const std::string& path);

// Replaces the file through a temporary file in the same folder and a rename, so a crash or a full disk
// leaves either the old or the new content. A link is written through: the file it leads to is replaced in
// its own folder, and the link stays. Throws WriteError with the file's path on failure, and when something
// other than a regular file is in the way.
void writeWholeFile(const std::string& path, std::string_view bytes);

// Removes the temporary files that an interrupted writeWholeFile of this user left in the folder.
void removeStaleTemporaryFiles(const std::string& folder);

} // namespace ts
