/*
 * Puts together the Windows set of platform services. createPlatform makes one object for each
 * service and returns the set by value, so the caller owns them all.
 */
#include "platform/platform.h"
#include "platform/toolkitscreengeometry.h"
#include "platform/win32/shellexecuteopener.h"
#include "platform/win32/win32selection.h"
#include "platform/win32/win32windowsystem.h"

namespace ts::platform {

Platform createPlatform()
{
    Platform platform;
    platform.selection = std::make_unique<Win32Selection>();
    platform.opener = std::make_unique<ShellExecuteOpener>();
    platform.screens = std::make_unique<ToolkitScreenGeometry>();
    platform.windows = std::make_unique<Win32WindowSystem>();
    return platform;
}

} // namespace ts::platform
