#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ts {

// Shortens a path until measure says it fits into width: folders are dropped from the front one at a time and
// replaced by ".../", then the drive ("C:") goes, the name part is always kept. A path that fits comes back whole.
// For example /home/anna/.config/Tapseek/ becomes /.../anna/.config/Tapseek/, /.../.config/Tapseek/,
// /.../Tapseek/, /.../ and finally .../, stopping at the first text that fits.
std::string shortenPath(std::string_view path, const std::function<int(std::string_view)>& measure, int width);

} // namespace ts
