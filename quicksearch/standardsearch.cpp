#include "standardsearch.h"

#include "functions.h"
#include "messagekeys.h"
#include "platform.h"
#include "qtext.h"
#include "searchurl.h"
#include "settingsfile.h"
#include "timinglog.h"

namespace ts::quicksearch {

void runStandardSearch(const CallContext& context, platform::Platform& platform)
{
    const SettingsFile settings(context.dataFolder);
    const std::string url = settings.standardUrl();
    const std::string coding = settings.standardCoding();
    if (url == SettingsFile::kMissingText) {
        showLibraryMessage(context, language::kNoStandardEngine, *platform.windows);
        return;
    }
    const std::string text = search::trimSearchText(toUtf8(readClipboardText(*platform.selection)));
    TimingLog::mark("selection read");
    if (search::encodeSearchText(text, coding).empty() || url.empty()) {
        showLibraryMessage(context, language::kNoSearchText, *platform.windows);
        return;
    }
    // Neither the options nor the bare-marker rule of the popup apply here: "[KEY]" gets the coded text.
    platform.opener->open(toQString(search::buildSearchUrl(url, coding, text, nullptr)));
    TimingLog::mark("browser started");
}

} // namespace ts::quicksearch
