#pragma once

#include <string>
#include <string_view>

namespace ts {

// The title field's filter: the text is cut just before the first of the eight characters " * / < > ? \ |,
// before a "]", which would end the section name in the catalogue file, and before the first hidden character
// (see hasHiddenCharacter). Everything else stays.
std::string filterTitle(std::string_view title);

// Characters that do not show as themselves and so let one title pass for another or turn the text around it:
// control characters (DEL and C1 included), format characters such as the bidirectional controls U+202A to
// U+202E and U+2066 to U+2069, zero-width characters, line and paragraph separators, and every space other
// than the blank. Bytes that are not UTF-8 count as hidden too.
bool hasHiddenCharacter(std::string_view title);

} // namespace ts
