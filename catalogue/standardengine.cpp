#include "catalogue/standardengine.h"

#include "catalogue/cataloguefile.h"
#include "common/settingsfile.h"

namespace ts {

// An engine without a coding key is copied with an empty STD_CODING, which the standard search reads as the
// default coding.
void setStandardEngine(const std::string& dataFolder, const SearchEngine& engine)
{
    SettingsFile(dataFolder)
        .setStandardEngine(engine.url.value_or(std::string()), engine.coding.value_or(std::string()), engine.title);
}

std::string standardEngineTitle(const std::string& dataFolder)
{
    return SettingsFile(dataFolder).standardTitle();
}

} // namespace ts
