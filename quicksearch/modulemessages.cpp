/*
 * Looks up messages by key, shows them in boxes and hands addresses to the platform's opener.
 * Notices and questions both go through askBox, which waits for the answer, so a caller goes on
 * only once the box is closed. The opening functions report a failed hand-over with
 * showLibraryMessage, and openEngineAddress may ask first before it passes the address to
 * openInBrowser.
 */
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

// A question's default is No: a key pressed in haste does nothing the user did not choose.
QMessageBox::StandardButton askBox(const std::string& text, platform::WindowSystem& windows, QMessageBox::Icon icon,
                                   QMessageBox::StandardButtons buttons)
{
    // The callback holds windows by reference, which is enough because the box ends with this
    // call.
    widgets::ForegroundMessageBox box(QString::fromUtf8("ts_message"), icon, windowText(text), buttons, nullptr,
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
    askBox(libraryMessage(context, message), windows, QMessageBox::NoIcon, QMessageBox::Ok);
}

bool askLibraryQuestion(const CallContext& context, const language::MessageKey& message, const std::string& prefix,
                        platform::WindowSystem& windows)
{
    // Only Yes counts as consent; any other result of the box gives false.
    return askBox(prefix + libraryMessage(context, message), windows, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::string limitedSearchText(const CallContext& context, platform::WindowSystem& windows, std::string_view text)
{
    search::LimitedText limited = search::limitSearchText(text);
    if (limited.cut) {
        showLibraryMessage(context, language::kSearchTextCut, windows);
    }
    // The text is a member of a local object, which a plain return would copy; the explicit move
    // avoids that.
    return std::move(limited.text);
}

void openInBrowser(const CallContext& context, platform::Platform& platform, const std::string& address)
{
    if (!platform.opener->open(toQString(address))) {
        showLibraryMessage(context, platform.opener->failureMessage(), *platform.windows);
    }
}

void openEngineAddress(const CallContext& context, platform::Platform& platform, std::string_view urlTemplate,
                       const std::string& address)
{
    // The tests run from left to right, so the question appears only when the template is no
    // direct address and the address is no web address; without a Yes the call ends and nothing is
    // opened.
    if (!search::isDirectAddressTemplate(urlTemplate) && !search::isWebAddress(address) &&
        !askLibraryQuestion(context, language::kOpenNotWeb, std::string(), *platform.windows)) {
        return;
    }
    openInBrowser(context, platform, address);
}

void openAllInBrowser(const CallContext& context, platform::Platform& platform,
                      const std::vector<std::string>& addresses)
{
    // Having nothing to open is no failure: the opener is not called and no message appears.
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
