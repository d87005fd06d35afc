#pragma once

#include <string>
#include <string_view>

namespace ts {

// The title field's filter: the text is cut just before the first of the eight characters " * / < > ? \ |
// and before a "]", which would end the section name in the catalogue file. Everything else stays.
std::string filterTitle(std::string_view title);

} // namespace ts
