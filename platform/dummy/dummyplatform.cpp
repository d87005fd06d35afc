#include "platform/dummy/dummyaddressopener.h"
#include "platform/dummy/dummyscreengeometry.h"
#include "platform/dummy/dummyselection.h"
#include "platform/dummy/dummywindowsystem.h"
#include "platform/platform.h"

namespace ts::platform {

Platform createPlatform()
{
    Platform platform;
    platform.selection = std::make_unique<DummySelection>();
    platform.opener = std::make_unique<DummyAddressOpener>();
    platform.screens = std::make_unique<DummyScreenGeometry>();
    platform.windows = std::make_unique<DummyWindowSystem>();
    // The autostart and modules members are still null here; createResidentPlatform() fills them.
    return platform;
}

} // namespace ts::platform
