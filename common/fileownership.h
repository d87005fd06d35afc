#pragma once

#include <cstdint>
#include <string>

// Who besides the user can change or enter a file or folder. Links are never followed: where a link leads can be
// changed by whoever may change the link's folder, so a link passes none of these checks.
namespace ts {

// A folder of the effective user's own that nobody else may enter.
bool isPrivateFolder(const std::string& path);

// Makes the folder (with its parents) when it is missing and closes a folder of the user's own that others may
// enter; true when the folder is then private.
bool makePrivateFolder(const std::string& path);

// Only root or the given user (a POSIX user number) can change it: it belongs to one of them, and neither its
// group nor others may write it.
bool isChangeableOnlyBy(const std::string& path, std::uint32_t user);

// Nobody but the user running the program and the system's administrators can change it; a link never passes.
bool isChangeableOnlyByTheUser(const std::string& path);

} // namespace ts
