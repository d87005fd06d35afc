#pragma once

#include <string>

namespace ts {

// The version record that the build embedded in an executable, as text: "1.4.2.237", followed by " debug",
// " beta", " private" and " special" for the flags set, in that order. "NoVersionInfo" for a file without a
// readable record, also for a missing, truncated or damaged file.
std::string fileVersionText(const std::string& path);

} // namespace ts
