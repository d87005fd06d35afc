/*
 * Shows a fixed-layout dialog with a translated text and stores the wish not to see it again.
 * showQuickGuideIfWanted reads the settings first and returns at once when the guide is hidden.
 * Otherwise it looks up the texts, puts the current hotkeys into the main one and runs the dialog
 * modally. The tick is read after exec() returns, while the dialog still exists on the stack.
 */
#include "app/quickguide.h"

#include "app/messagebox.h"
#include "common/settingsfile.h"
#include "common/shortcuttext.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "platform/virtualkeytable.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace ts {
namespace {

constexpr int kMessageWidth = 428;
constexpr int kMessageHeight = 104;

QString lookup(const std::string& languageFilePath, const language::MessageKey& key)
{
    return QString::fromStdString(language::lookupMessage(languageFilePath, key.builtIn, key.key));
}

// The guide's texts name the hotkeys the first versions had; the user reads the ones that are set now. Both are
// put in at once, so that a hotkey shown as "Strg+E" cannot be taken for the other's old name.
QString withCurrentHotkeys(const QString& text, const SettingsFile& settings)
{
    const KeyNameLookup layout = platform::keyNameLookup();
    const int language = settings.language() == 1 ? 1 : 0;
    const auto shown = [&](const std::string& stored) {
        return QString::fromStdString(shortcutDisplayText(textToShortcut(stored, layout), language, layout));
    };
    const QString quick = shown(settings.quickHotkeyText());
    const QString standard = shown(settings.standardHotkeyText());
    static const QRegularExpression former(QStringLiteral("(?:STRG|CTRL)\\+([WE])"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString result;
    // done marks the end of the last match in the original text, and inserted names are not
    // searched again. With quick "Strg+E" and standard "F9", "CTRL+W or CTRL+E" becomes "Strg+E or
    // F9".
    qsizetype done = 0;
    for (auto match = former.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString& now = found.captured(1).toUpper() == QLatin1String("W") ? quick : standard;
        // An empty display text leaves the guide's own name standing, so the sentence keeps a
        // hotkey.
        result += text.mid(done, found.capturedStart() - done) + (now.isEmpty() ? found.captured() : now);
        done = found.capturedEnd();
    }
    return result + text.mid(done);
}

} // namespace

QuickGuide::QuickGuide(const QString& caption, const QString& text, const QString& boxCaption)
    : m_box(new QCheckBox(boxCaption, this))
{
    setObjectName(QStringLiteral("QuickGuide"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont guideFont(QStringLiteral("Verdana"), 8);
    guideFont.setBold(true);
    guideFont.setFixedPitch(true);
    setFont(guideFont);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(14, 14, 32, 32);
    QString shown = text;
    // The pair goes first: replacing the single \r before it would turn a Windows line end into
    // two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* message = new QLabel(shown, this);
    message->setTextFormat(Qt::PlainText);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The dialog keeps its design size; a longer text (both hotkeys, the icon) makes it taller, never cut.
    const int extra = std::max(0, message->heightForWidth(kMessageWidth) - kMessageHeight);
    // A text that needs 130 pixels gives an extra of 26: the dialog becomes 206 high, and the box
    // and the button move down by the same 26. A shorter text gives 0.
    setFixedSize(500, 180 + extra);
    message->setGeometry(60, 14, kMessageWidth, kMessageHeight + extra);

    m_box->setObjectName(QStringLiteral("do_not_show"));
    m_box->setGeometry(10, 130 + extra, 300, 20);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(400, 120 + extra, 75, 25);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool QuickGuide::doNotShowAgain() const
{
    return m_box->isChecked();
}

void showQuickGuideIfWanted(const std::string& dataFolder, const std::string& languageFilePath)
{
    const SettingsFile settings(dataFolder);
    if (settings.infoHidden()) {
        return;
    }
    QuickGuide guide(lookup(languageFilePath, language::kQuickGuideTitle),
                     withCurrentHotkeys(lookup(languageFilePath, language::kQuickGuideText), settings),
                     lookup(languageFilePath, language::kQuickGuideHide));
    // The zero timer fires once exec() runs the event loop, so the text is logged after the dialog
    // has opened. With guide as the context, the call is dropped if the dialog goes first.
    QTimer::singleShot(0, &guide,
                       [&guide] { logShownText(guide.findChild<QLabel*>(QStringLiteral("message"))->text()); });
    guide.exec();
    // The tick counts however the dialog was closed, since the result of exec() is not looked at;
    // an unticked box writes nothing.
    if (guide.doNotShowAgain()) {
        settings.setInfoHidden();
    }
}

} // namespace ts
