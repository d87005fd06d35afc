/*
 * Chooses the plugin directory's address: the environment variable first, unless nothing is left
 * of it after trimming, then distribution.ini, then the address built in. programFolder must end
 * with a path delimiter, as the file name is simply appended.
 */
#include "catalogue/plugindirectory.h"

#include "common/inifile.h"
#include "common/textcodec.h"

#include <cstdlib>

namespace ts {
namespace {

constexpr const char* kDefaultAddress = TS_PLUGIN_DIRECTORY_URL;

} // namespace

std::string pluginDirectoryUrl(const std::string& programFolder)
{
    const char* fromEnvironment = std::getenv("TAPSEEK_PLUGIN_DIRECTORY_URL");
    if (fromEnvironment != nullptr && !text::trimControl(fromEnvironment).empty()) {
        return std::string(text::trimControl(fromEnvironment));
    }
    const std::string fromFile =
        IniFile(programFolder + "distribution.ini").readText("Builtin", "PluginDirectoryUrl", kDefaultAddress);
    return fromFile.empty() ? kDefaultAddress : fromFile;
}

} // namespace ts
