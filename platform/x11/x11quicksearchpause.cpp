#include "platform/quicksearchpause.h"

namespace ts::platform {

// The marked text is the selection, read without any keystroke: nothing has to settle first.
std::chrono::milliseconds pauseBeforeQuickSearch()
{
    return std::chrono::milliseconds(0);
}

} // namespace ts::platform
