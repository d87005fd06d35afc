/*
 * Supplies the registry that accepts every grab and never reports a press.
 */
#include "platform/dummy/dummyhotkeyregistry.h"

namespace ts::platform {

std::unique_ptr<HotkeyRegistry> createHotkeyRegistry()
{
    return std::make_unique<DummyHotkeyRegistry>();
}

} // namespace ts::platform
