#pragma once

#include "common/filestamp.h"

#include <optional>
#include <sys/stat.h>

namespace ts {

// The stamp of what a stat call of this system told; nothing for anything but a regular file.
std::optional<FileStamp> stampOf(const struct stat& status);

} // namespace ts
