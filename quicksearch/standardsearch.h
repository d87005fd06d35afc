#pragma once

#include "callcontext.h"

namespace ts::platform {
struct Platform;
}

namespace ts::quicksearch {

// Searches the marked text at once with the standard engine of the settings file, or tells the user why not.
void runStandardSearch(const CallContext& context, platform::Platform& platform);

} // namespace ts::quicksearch
