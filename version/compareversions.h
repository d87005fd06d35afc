#pragma once

#include <string_view>

namespace ts {

// Compares two dotted version texts part by part as whole numbers; a shorter text counts as having zeros at its
// end. Result: 0 equal, 1 running is older than offered, 2 running is newer or the two cannot be compared (an
// empty text, or a part that is not a whole number, such as "237 beta" or "NoVersionInfo").
int compareVersions(std::string_view running, std::string_view offered);

} // namespace ts
