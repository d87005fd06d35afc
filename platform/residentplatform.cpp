/*
 * Adds autostart and module loading to the window system services that createPlatform() makes.
 */
#include "platform/platform.h"

namespace ts::platform {

Platform createResidentPlatform()
{
    Platform platform = createPlatform();
    platform.autostart = createAutostart();
    platform.modules = createModuleLoader();
    return platform;
}

} // namespace ts::platform
