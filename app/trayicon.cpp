/*
 * Builds the tray menu once and turns its entries, and a plain click on the icon, into signals;
 * nothing here carries out a choice itself. The mark in the language menu is also set from
 * outside, through showLanguage.
 */
#include "app/trayicon.h"

#include "app/mainwindownames.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace ts {
namespace {

constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

TrayIcon::TrayIcon(QWidget* window) : QSystemTrayIcon(programIcon(), window), m_menu(new QMenu(window))
{
    namespace tray = names::tray;
    setObjectName(QString::fromUtf8(tray::kIcon));
    setToolTip(QStringLiteral("Tapseek"));
    m_menu->setObjectName(QString::fromUtf8(tray::kMenu));
    connect(addEntry(m_menu, tray::kQuit, QStringLiteral("Beenden")), &QAction::triggered, this, &TrayIcon::quitWanted);
    m_menu->addSeparator()->setObjectName(QString::fromUtf8(tray::kFirstSeparator));
    connect(addEntry(m_menu, tray::kAbout, QStringLiteral("Über...")), &QAction::triggered, this,
            &TrayIcon::aboutWanted);
    m_moreTools = addEntry(m_menu, tray::kMoreTools, QStringLiteral("More Tools..."));
    connect(m_moreTools, &QAction::triggered, this, &TrayIcon::moreToolsWanted);
    connect(addEntry(m_menu, tray::kHelp, QStringLiteral("Hilfe aufrufen")), &QAction::triggered, this,
            &TrayIcon::helpWanted);
    m_menu->addSeparator()->setObjectName(QString::fromUtf8(tray::kSecondSeparator));
    auto* languages = new QMenu(QStringLiteral("Language / Sprache"), m_menu);
    languages->setObjectName(QString::fromUtf8(tray::kLanguageMenu));
    m_menu->addMenu(languages);
    m_german = addEntry(languages, tray::kGerman, QStringLiteral("Deutsch"));
    m_english = addEntry(languages, tray::kEnglish, QStringLiteral("English"));
    // One of the two is always marked: the one the program speaks.
    auto* exclusive = new QActionGroup(languages);
    // The group is exclusive by default, so checking one language unchecks the other.
    for (QAction* language : {m_german, m_english}) {
        language->setCheckable(true);
        exclusive->addAction(language);
    }
    // triggered comes from a user's choice and not from setChecked, so showLanguage can move the
    // mark without asking for a language again.
    connect(m_german, &QAction::triggered, this, [this] { emit languageWanted(0); });
    connect(m_english, &QAction::triggered, this, [this] { emit languageWanted(1); });
    connect(addEntry(m_menu, tray::kSettings, QStringLiteral("Einstellungen")), &QAction::triggered, this,
            &TrayIcon::settingsWanted);
    // The icon does not take ownership of the menu here; the window, its parent, deletes it.
    setContextMenu(m_menu);
    connect(this, &QSystemTrayIcon::activated, this, [this](ActivationReason reason) {
        // Other reasons, such as a double click or the request for the context menu, emit nothing.
        if (reason == Trigger) {
            emit settingsWanted();
        }
    });
}

QIcon TrayIcon::programIcon()
{
    QIcon icon;
    // One picture per size lets Qt pick the closest one for the tray; 22, for example, adds
    // ":/artwork/tapseek_22".
    for (const int size : kAppIconSizes) {
        icon.addFile(QStringLiteral(":/artwork/tapseek_%1").arg(size), QSize(size, size));
    }
    return icon;
}

void TrayIcon::setMoreToolsVisible(bool visible)
{
    m_moreTools->setVisible(visible);
}

// Any index other than 0 marks English.
void TrayIcon::showLanguage(int languageIndex)
{
    (languageIndex == 0 ? m_german : m_english)->setChecked(true);
}

QAction* TrayIcon::addEntry(QMenu* menu, const char* name, const QString& caption)
{
    // Adding an action does not hand it over to the menu, so the menu is made its parent and
    // deletes it.
    auto* action = new QAction(caption, menu);
    action->setObjectName(QString::fromUtf8(name));
    menu->addAction(action);
    return action;
}

} // namespace ts
