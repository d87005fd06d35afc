#include "platform/displaycheck.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ts::platform {
namespace {

bool hasEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// What the program put in its environment for the toolkit alone, with what was there before.
std::vector<std::pair<const char*, std::optional<std::string>>>& toolkitChanges()
{
    static std::vector<std::pair<const char*, std::optional<std::string>>> changed;
    return changed;
}

void setForToolkit(const char* name, const char* value)
{
    const char* before = std::getenv(name);
    toolkitChanges().emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    setenv(name, value, 1);
}

} // namespace

// The dynamic linker looks only where the system and the user's environment say; there is no working folder to
// fear.
void restrictLibrarySearch() {}

// A Wayland session serves X11 programs through XWayland; QT_QPA_PLATFORM may name any plug-in, offscreen too.
bool displayNamed(bool platformOnCommandLine)
{
    return hasEnvironment("DISPLAY") || hasEnvironment("WAYLAND_DISPLAY") || hasEnvironment("QT_QPA_PLATFORM") ||
           platformOnCommandLine;
}

// Without DISPLAY there is no XWayland to run on, and Qt's own choice is the only one that can start.
void preferX11Client(bool platformOnCommandLine)
{
    if (!platformOnCommandLine && !hasEnvironment("QT_QPA_PLATFORM") && hasEnvironment("DISPLAY")) {
        setForToolkit("QT_QPA_PLATFORM", "xcb");
    }
}

// Qt puts a window's buffer in shared memory by default, new memory for each window. The popup is a new window at
// every press, so every press made and attached a segment and paid for its fresh pages in the first paint (about
// 250 of them for a popup of 500 engines, over a millisecond on a virtual machine). Sent over the connection, the
// pixels come from the program's heap, whose pages the previous popup left behind: measured, the popup is painted
// sooner at every size, and the main window no later.
void chooseWindowBufferTransport()
{
    if (!hasEnvironment("QT_XCB_NO_MITSHM")) {
        setForToolkit("QT_XCB_NO_MITSHM", "1");
    }
}

void restoreEnvironment()
{
    for (const auto& [name, before] : toolkitChanges()) {
        if (before) {
            setenv(name, before->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    toolkitChanges().clear();
}

} // namespace ts::platform
