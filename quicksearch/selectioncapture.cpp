#include "quicksearch/selectioncapture.h"

#include "platform/selection.h"

#include <chrono>

namespace ts::quicksearch {
namespace {

// Long enough for any owner that is alive, short enough that a hung one is not noticed.
constexpr std::chrono::milliseconds kSelectionDeadline{300};

} // namespace

QString readClipboardText(platform::Selection& selection)
{
    return selection.markedText(kSelectionDeadline);
}

} // namespace ts::quicksearch
