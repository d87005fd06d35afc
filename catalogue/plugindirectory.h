#pragma once

#include <string>

namespace ts {

// The list page of the outside plugin directory; empty when there is none, and then no link leads there. The
// build sets it (TAPSEEK_PLUGIN_DIRECTORY_URL); a distributor may set it in "distribution.ini" of the program
// folder (section "Builtin", key "PluginDirectoryUrl"); the environment variable TAPSEEK_PLUGIN_DIRECTORY_URL
// wins over both, so a test can point it anywhere. programFolder ends with a path delimiter.
std::string pluginDirectoryUrl(const std::string& programFolder);

} // namespace ts
