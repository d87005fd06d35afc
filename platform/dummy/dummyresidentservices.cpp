/*
 * Gives the resident program's services harmless answers: autostart entries live in memory,
 * modules never load, and the environment is left alone.
 */
#include "platform/autostart.h"
#include "platform/displaycheck.h"
#include "platform/dummy/dummyautostart.h"
#include "platform/dummy/dummymoduleloader.h"
#include "platform/moduleloader.h"
#include "platform/runandwait.h"

#include <cerrno>

namespace ts::platform {

std::unique_ptr<Autostart> createAutostart()
{
    return std::make_unique<DummyAutostart>();
}

std::unique_ptr<ModuleLoader> createModuleLoader()
{
    return std::make_unique<DummyModuleLoader>();
}

std::string moduleFileName(const std::string& baseName)
{
    return baseName + ".so";
}

RunResult runAndWait(const QString&)
{
    // Reads as "not started, function not implemented", so code holds an errno value here and not
    // an exit code.
    return {false, ENOSYS};
}

void restrictLibrarySearch() {}

// Whatever plug-in Qt picks (offscreen, minimal) will do.
bool displayNamed(bool)
{
    return true;
}

void preferX11Client(bool) {}

void chooseWindowBufferTransport() {}

void restoreEnvironment() {}

} // namespace ts::platform
