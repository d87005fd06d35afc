#include "dummyaddressopener.h"
#include "dummyscreengeometry.h"
#include "dummyselection.h"
#include "dummywindowsystem.h"
#include "platform.h"

namespace ts::platform {

Platform createPlatform()
{
    Platform platform;
    platform.selection = std::make_unique<DummySelection>();
    platform.opener = std::make_unique<DummyAddressOpener>();
    platform.screens = std::make_unique<DummyScreenGeometry>();
    platform.windows = std::make_unique<DummyWindowSystem>();
    return platform;
}

} // namespace ts::platform
