/*
 * Reads the download page, has the version it offers compared with that of the program's own
 * executable, and hands the result to the settings page.
 */
#include "app/updateoffer.h"

#include "app/builtinsettings.h"
#include "app/settingspage.h"
#include "app/startvalues.h"
#include "app/usernotices.h"
#include "language/messagekeys.h"
#include "version/fileversion.h"
#include "version/updatecheck.h"
#include "web/pagetext.h"

#include <optional>

namespace ts {

void checkForUpdate(const StartValues& values, UserNotices& notices, SettingsPage& page, QWidget* owner)
{
    const HttpText fetched = HttpGetText(updatePageAddress(values));
    if (fetched.cancelled) {
        return;
    }
    // A failed connection goes in as nullopt rather than as empty text, so the evaluation can tell
    // it from a page that arrived empty.
    const UpdateCheckResult result =
        evaluateUpdateCheck(fetched.connected ? std::optional<std::string>(fetched.text.toStdString()) : std::nullopt,
                            fileVersionText(values.executablePath.toStdString()));
    if (!result.fetched) {
        notices.show(UserMessage::lookedUp(language::kFetchFailed), owner);
        return;
    }
    page.showOfferedVersion(QString::fromStdString(result.offered), result.newerOffered);
}

QString updatePageAddress(const StartValues& values)
{
    return QString::fromStdString(downloadPageUrl(HomeSiteBaseUrl(values.programFolder).toStdString()));
}

} // namespace ts
