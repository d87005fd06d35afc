#pragma once

#include <string>
#include <string_view>

namespace ts::text {

// Every occurrence of `from`, left to right and without overlap, replaced by `to`; `from` must not be empty.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// Language files hold one entry a line, so a line break inside a text is written as "~~"; shown, it is CR LF.
std::string decodeLineBreaks(std::string_view stored);
std::string encodeLineBreaks(std::string_view shown);

} // namespace ts::text
