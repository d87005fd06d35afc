#pragma once

#include <string_view>

namespace ts {

// The two searches of the hotkeys, asked for by a command (/quick, /standard, or --quick, --standard), so that
// any desktop can bind them to keys of its own. A later start hands the request to the running instance as a
// word of its own, which no file path handed over (always absolute) can be.
enum class SearchRequest { None, Popup, Standard };

SearchRequest searchRequestOfArgument(std::string_view argument);
const char* handOverTextOf(SearchRequest request);
SearchRequest searchRequestOfHandOver(std::string_view text);

} // namespace ts
