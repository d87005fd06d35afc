/*
 * Compares the mode with the two named constants and runs the matching search to its end; the
 * popup object is destroyed before runHotKey returns.
 */
#include "quicksearch/hotkeycall.h"

#include "quicksearch/quicksearchpopup.h"
#include "quicksearch/standardsearch.h"

namespace ts::quicksearch {

void runHotKey(const CallContext& context, std::int32_t mode, platform::Platform& platform)
{
    if (mode == kStandardSearchMode) {
        runStandardSearch(context, platform);
    } else if (mode == kPopupMode) {
        QuickSearchPopup popup(context, platform);
        popup.execute();
    }
}

} // namespace ts::quicksearch
