#include "common/commonshortcuts.h"

namespace ts {

// Windows has no text consoles to switch to: Ctrl+Alt with a function key is free there, and it types no
// character with AltGr on any layout, which is why the Windows defaults use it.
bool switchesConsole(std::uint8_t /*functionKey*/)
{
    return false;
}

} // namespace ts
