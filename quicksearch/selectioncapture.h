#pragma once

#include <QString>

namespace ts::platform {
class Selection;
}

namespace ts::quicksearch {

// The marked text as the user left it (not trimmed); empty when there is none or its owner does not answer
// within a few hundred milliseconds.
QString readClipboardText(platform::Selection& selection);

} // namespace ts::quicksearch
