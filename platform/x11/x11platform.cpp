/*
 * Assembles the platform object from four newly made parts; the screen geometry is the toolkit's
 * general class, while the others come from this folder.
 */
#include "platform/platform.h"
#include "platform/toolkitscreengeometry.h"
#include "platform/x11/x11selection.h"
#include "platform/x11/x11windowsystem.h"
#include "platform/x11/xdgaddressopener.h"

namespace ts::platform {

Platform createPlatform()
{
    Platform platform;
    platform.selection = std::make_unique<X11Selection>();
    platform.opener = std::make_unique<XdgAddressOpener>();
    platform.screens = std::make_unique<ToolkitScreenGeometry>();
    platform.windows = std::make_unique<X11WindowSystem>();
    return platform;
}

} // namespace ts::platform
