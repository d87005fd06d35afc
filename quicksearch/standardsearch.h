#pragma once

#include "quicksearch/callcontext.h"

#include <QString>

namespace ts::platform {
struct Platform;
}

namespace ts::quicksearch {

// Searches the marked text at once with the standard engine of the settings file, or tells the user why not.
void runStandardSearch(const CallContext& context, platform::Platform& platform);

// The same for a text the popup hands over: its search field as the user sees it.
void runStandardSearch(const CallContext& context, platform::Platform& platform, const QString& text);

} // namespace ts::quicksearch
