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
#include <QStyle>
#include <QTimer>

namespace ts {
namespace {

QString lookup(const std::string& languageFilePath, const language::MessageKey& key)
{
    return QString::fromStdString(language::lookupMessage(languageFilePath, key.builtIn, key.key));
}

// The guide's texts name the popup hotkey the first versions had; the user reads the one that is set now.
QString withCurrentHotkey(QString text, const SettingsFile& settings)
{
    const KeyNameLookup layout = platform::keyNameLookup();
    const KeyCombination set = textToShortcut(settings.quickHotkeyText(), layout);
    const std::string shown = shortcutDisplayText(set, settings.language() == 1 ? 1 : 0, layout);
    if (shown.empty()) {
        return text;
    }
    for (const char* former : {"STRG+W", "CTRL+W"}) {
        text.replace(QLatin1String(former), QString::fromStdString(shown), Qt::CaseInsensitive);
    }
    return text;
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
    setFixedSize(500, 180);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(14, 14, 32, 32);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* message = new QLabel(shown, this);
    message->setTextFormat(Qt::PlainText);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setGeometry(60, 14, 428, 104);

    m_box->setObjectName(QStringLiteral("do_not_show"));
    m_box->setGeometry(10, 130, 300, 20);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(400, 120, 75, 25);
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
                     withCurrentHotkey(lookup(languageFilePath, language::kQuickGuideText), settings),
                     lookup(languageFilePath, language::kQuickGuideHide));
    QTimer::singleShot(0, &guide,
                       [&guide] { logShownText(guide.findChild<QLabel*>(QStringLiteral("message"))->text()); });
    guide.exec();
    if (guide.doNotShowAgain()) {
        settings.setInfoHidden();
    }
}

} // namespace ts
