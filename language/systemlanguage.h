#pragma once

#include <QString>

namespace ts::language {

// The native name of the user's language with the territory in parentheses, as "Deutsch (Deutschland)".
QString systemLanguageName();

} // namespace ts::language
