#pragma once

#include <QString>
#include <string>

namespace ts {

// Addresses the program shows or fetches. Each comes from an environment variable (so a test can point it
// anywhere), else from "distribution.ini" of the program folder (section "Builtin"), else from the build; an
// empty address means there is none, and whatever would lead there is not shown.

// Base address of the project's pages, ending with "/": the update check, more engines, more tools.
QString HomeSiteBaseUrl(const std::string& programFolder);
// Where the source code lives, and where problems are reported.
QString SourceCodeUrl(const std::string& programFolder);
QString IssueTrackerUrl(const std::string& programFolder);

} // namespace ts
