#include "platform/desktopbindings.h"

namespace ts::platform {

// RegisterHotKey sees every key press, whichever program has the focus: no binding of the desktop is needed.
std::unique_ptr<DesktopBindings> createDesktopBindings(const QString&)
{
    return nullptr;
}

} // namespace ts::platform
