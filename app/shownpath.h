#pragma once

#include <string>

namespace ts {

// A path as the user's system writes it, for showing: the program keeps "/" between the parts everywhere, which
// on Windows is not how anyone reads a path.
std::string shownPath(const std::string& path);

} // namespace ts
