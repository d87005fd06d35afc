#pragma once

#include <QString>
#include <string>

namespace ts {

// Base address of the maker's pages, ending with "/". A distributor sets it in "distribution.ini" of the
// program folder (section "Builtin", key "HomeSiteBaseUrl"); the environment variable
// TAPSEEK_HOME_SITE_BASE_URL wins over both, so a test can point it anywhere.
QString HomeSiteBaseUrl(const std::string& programFolder);

} // namespace ts
