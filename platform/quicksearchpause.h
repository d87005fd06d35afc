#pragma once

#include <chrono>

namespace ts::platform {

// How long the resident program waits, once the modifier keys are up, before it calls the quick search module.
// A platform whose capture synthesises a copy keystroke into the foreground window needs the released keys to
// arrive there first; one that reads the marked text without a keystroke needs no pause, and every millisecond
// here is one the user waits for the popup.
std::chrono::milliseconds pauseBeforeQuickSearch();

} // namespace ts::platform
