#include "common/commonshortcuts.h"

namespace ts {

// Ctrl+Alt+F1 to F12 belong to the kernel's virtual terminals (and the display manager's sessions on them).
bool switchesConsole(std::uint8_t /*functionKey*/)
{
    return true;
}

} // namespace ts
