#include "platform/quicksearchpause.h"

namespace ts::platform {

// The capture synthesises Ctrl+C into the foreground window: the released hotkey's keys must reach it first.
std::chrono::milliseconds pauseBeforeQuickSearch()
{
    return std::chrono::milliseconds(20);
}

} // namespace ts::platform
