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

namespace {

QMessageBox::StandardButton askBox(const CallContext& context, const language::MessageKey& message,
                                   platform::WindowSystem& windows, QMessageBox::StandardButtons buttons)
{
    widgets::ForegroundMessageBox box(QString::fromUtf8("ts_message"), QMessageBox::NoIcon,
                                      windowText(libraryMessage(context, message)), buttons, nullptr,
                                      [&windows](QMessageBox& shown) { windows.activate(shown); });
    if (buttons.testFlag(QMessageBox::No)) {
        box.setDefaultButton(QMessageBox::No);
    }
    return box.ask();
}

} // namespace

void showLibraryMessage(const CallContext& context, const language::MessageKey& message,
                        platform::WindowSystem& windows)
{
    askBox(context, message, windows, QMessageBox::Ok);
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

void openEngineAddress(const CallContext& context, platform::Platform& platform, std::string_view urlTemplate,
                       const std::string& address)
{
    if (!search::isDirectAddressTemplate(urlTemplate) && !search::isWebAddress(address) &&
        askBox(context, language::kOpenNotWeb, *platform.windows, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes) {
        return;
    }
    openInBrowser(context, platform, address);
}

} // namespace ts::quicksearch
