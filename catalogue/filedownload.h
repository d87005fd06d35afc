#pragma once

#include <QString>
#include <cstddef>
#include <string>

namespace ts {

// Fetches an http or https address into targetPath, replacing an existing file, with the agent "Tapseek", no
// cache and a 30-second time-out; the windows stay painted and show a busy cursor meanwhile. True only for a
// successful answer of at most maxBytes; on any failure the target stays as it was.
bool downloadFile(const QString& address, const std::string& targetPath, std::size_t maxBytes);

} // namespace ts
