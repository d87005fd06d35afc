#include "platform/desktopbindings.h"

namespace ts::platform {

// The hotkeys of tests are grabbed through the dummy registry.
std::unique_ptr<DesktopBindings> createDesktopBindings(const QString&)
{
    return nullptr;
}

} // namespace ts::platform
