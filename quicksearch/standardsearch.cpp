#include "quicksearch/standardsearch.h"

#include "common/settingsfile.h"
#include "common/timinglog.h"
#include "language/messagekeys.h"
#include "platform/platform.h"
#include "quicksearch/modulemessages.h"
#include "quicksearch/qtext.h"
#include "quicksearch/searchurl.h"
#include "quicksearch/selectioncapture.h"

#include <functional>

namespace ts::quicksearch {
namespace {

// The text is asked for only once a standard engine is known: without one, the selection is not read at all.
// nothingMarked: what an empty text is told as.
void search(const CallContext& context, platform::Platform& platform, const std::function<QString()>& readText,
            const language::MessageKey& nothingMarked)
{
    const SettingsFile settings(context.dataFolder);
    const std::string url = settings.standardUrl();
    const std::string coding = settings.standardCoding();
    if (url == SettingsFile::kMissingText) {
        showLibraryMessage(context, language::kNoStandardEngine, *platform.windows);
        return;
    }
    const std::string text = limitedSearchText(context, *platform.windows, toUtf8(readText()));
    if (search::encodeSearchText(text, coding).empty() || url.empty()) {
        showLibraryMessage(context, nothingMarked, *platform.windows);
        return;
    }
    // Neither the options nor the bare-marker rule of the popup apply here: "[KEY]" gets the coded text.
    openEngineAddress(context, platform, url, search::buildSearchUrl(url, coding, text, nullptr));
    TimingLog::mark("browser started");
}

} // namespace

// Where the program that reads the marked text is missing, an empty text says nothing of what the user marked.
void runStandardSearch(const CallContext& context, platform::Platform& platform)
{
    const bool readable = platform.selection->missingProgram().isEmpty();
    search(
        context, platform,
        [&platform] {
            const QString marked = readClipboardText(*platform.selection);
            TimingLog::mark("selection read");
            return marked;
        },
        readable ? language::kNoSearchText : language::kMarkedTextUnreadable);
}

void runStandardSearch(const CallContext& context, platform::Platform& platform, const QString& text)
{
    search(
        context, platform, [&text] { return text; }, language::kNoSearchText);
}

} // namespace ts::quicksearch
