#pragma once

#include "version/versionrecord.h"

#include <optional>
#include <string>

namespace ts {

// The version record of an executable file, where the system keeps it (a section of its own in an ELF file, the
// version resource in a Windows one); nothing for a file without a readable record.
std::optional<VersionRecord> readVersionRecord(const std::string& path);

} // namespace ts
