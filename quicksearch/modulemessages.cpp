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

bool askLibraryQuestion(const CallContext& context, const language::MessageKey& message, const std::string& prefix,
                        platform::WindowSystem& windows)
{
    widgets::ForegroundMessageBox box(
        QString::fromUtf8("ts_message"), QMessageBox::Question, windowText(prefix + libraryMessage(context, message)),
        QMessageBox::Yes | QMessageBox::No, nullptr, [&windows](QMessageBox& shown) { windows.activate(shown); });
    return box.ask() == QMessageBox::Yes;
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
        showLibraryMessage(context, language::kOpenerFailed, *platform.windows);
    }
}

void openAllInBrowser(const CallContext& context, platform::Platform& platform,
                      const std::vector<std::string>& addresses)
{
    if (addresses.empty()) {
        return;
    }
    std::vector<QString> all;
    all.reserve(addresses.size());
    for (const std::string& address : addresses) {
        all.push_back(toQString(address));
    }
    if (!platform.opener->openAll(all)) {
        showLibraryMessage(context, language::kOpenerFailed, *platform.windows);
    }
}

} // namespace ts::quicksearch
