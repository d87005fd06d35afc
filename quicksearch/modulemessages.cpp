#include "quicksearch/modulemessages.h"

#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "platform/addressopener.h"
#include "platform/platform.h"
#include "quicksearch/qtext.h"
#include "quicksearch/searchurl.h"
#include "widgets/foregroundmessagebox.h"

namespace ts::quicksearch {

std::string libraryMessage(const CallContext& context, const language::MessageKey& message)
{
    return language::lookupLibraryMessage(message.builtIn, message.key, context.dataFolder, context.programFolder);
}

void showLibraryMessage(const CallContext& context, const language::MessageKey& message,
                        platform::WindowSystem& windows)
{
    widgets::ForegroundMessageBox box(QString::fromUtf8("ts_message"), QMessageBox::NoIcon,
                                      windowText(libraryMessage(context, message)), QMessageBox::Ok, nullptr,
                                      [&windows](QMessageBox& shown) { windows.activate(shown); });
    box.ask();
}

std::string limitedSearchText(const CallContext& context, platform::WindowSystem& windows, std::string_view text)
{
    search::LimitedText limited = search::limitSearchText(text);
    if (limited.cut) {
        showLibraryMessage(context, language::kSearchTextCut, windows);
    }
    return std::move(limited.text);
}

void openInBrowser(const CallContext& context, platform::Platform& platform, const std::string& address)
{
    if (!platform.opener->open(toQString(address))) {
        showLibraryMessage(context, platform.opener->failureMessage(), *platform.windows);
    }
}

} // namespace ts::quicksearch
