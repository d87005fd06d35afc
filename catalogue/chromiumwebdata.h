#pragma once

#include "catalogue/browserengine.h"

#include <string>
#include <vector>

// Chromium and the browsers built on it keep a profile's search engines in the table "keywords" of the SQLite
// database "Web Data".
namespace ts::chromium {

// The engines of the database at path whose address holds {searchTerms} and is an http or https address once
// the browser's own placeholders are filled in. The browser may hold the file locked while it runs, so a copy in a
// private work folder is read, and only read. The file is treated as a stranger's (sandboxed browsers write their
// profiles themselves): at most 64 MiB, "keywords" only as a stored table, no function of its schema run, at most
// kMaxBrowserEngines engines, given up after half a second. Nothing when it cannot be read.
std::vector<BrowserEngine> readWebData(const std::string& path, const std::string& browser);

} // namespace ts::chromium
