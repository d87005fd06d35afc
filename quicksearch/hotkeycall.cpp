#include "hotkeycall.h"

#include "standardsearch.h"
#include "ts_form_dll.h"

namespace ts::quicksearch {

void runHotKey(const CallContext& context, std::int32_t mode, platform::Platform& platform)
{
    if (mode == kStandardSearchMode) {
        runStandardSearch(context, platform);
    } else if (mode == kPopupMode) {
        Tts_form popup(context, platform);
        popup.execute();
    }
}

} // namespace ts::quicksearch
