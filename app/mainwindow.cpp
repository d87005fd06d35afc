#include "app/mainwindow.h"

#include "app/aboutpage.h"
#include "app/barcontainer.h"
#include "app/builtinsettings.h"
#include "app/collapsiblebar.h"
#include "app/engineformpage.h"
#include "app/enginelistpage.h"
#include "app/hotkeycontroller.h"
#include "app/pagestyle.h"
#include "app/patchstart.h"
#include "app/quickguide.h"
#include "app/searchrequest.h"
#include "app/settingspage.h"
#include "app/shownpath.h"
#include "app/startsteps.h"
#include "app/trayicon.h"
#include "app/updateoffer.h"
#include "common/settingsfile.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "language/systemlanguage.h"
#include "version/fileversion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <algorithm>

namespace ts {
namespace {

constexpr const char* kDeveloperSwitch = "/developer";
constexpr const char* kLogInSwitch = "/auto";
// The window's size in the design; it stays the size the window opens with wherever the screen has room.
const QSize kDesignSize(540, 436);

} // namespace

MainWindow::MainWindow(platform::Platform& platform, platform::HotkeyRegistry& hotkeys)
    : m_platform(platform), m_hotkeyController(std::make_unique<HotkeyController>(platform, hotkeys, *this, m_values))
{
    setWindowTitle(QStringLiteral("Tapseek"));
    // A close button as every window has here; it hides the window, the program stays resident.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFont(pagestyle::font(8));
    setAutoFillBackground(true);
    // The bars and sliders paint a light look of their own; the rest of the window keeps to it whatever the
    // desktop's colours are, so a dark system palette cannot put light text on the white panels.
    QPalette palette = style()->standardPalette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_ui.setup(*this, m_values, m_platform, pageServices());
    m_addEngineCaption = m_ui.formBar->caption();
    resize(kDesignSize);

    m_tray = new TrayIcon(this);
    setWindowIcon(TrayIcon::programIcon());
    connectTray();
    connectPages();
    connectCataloguePages();
    m_ui.settingsPage->showDesktopBindings(m_hotkeyController->desktopBindings());
    m_hotkeyController->setRefusalWording(
        [this](KeyCombination combination, const QString& holder) { return refusalText(combination, holder); });
    // The end of the session (a signal, the session manager) must not lose what the open window holds.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { saveBeforeQuit(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { saveOpenWindow(); });
}

MainWindow::~MainWindow()
{
    m_exiting = true;
}

MainWindowUi::Services MainWindow::pageServices()
{
    SettingsPage::WindowServices settings{
        [this](const std::function<void()>& write) { return m_notices.writeOrTell(write); },
        [this](const UserMessage& text) { m_notices.show(text, isVisible() ? this : nullptr); },
        [this] { m_ui.bars->openAtOnce(m_ui.settingsBar); },
    };
    return {std::move(settings),
            windowEditorServices(m_values, m_notices, [this](const QString& address) { openAndHide(address); })};
}

void MainWindow::connectTray()
{
    connect(m_tray, &TrayIcon::settingsWanted, this, &MainWindow::showSettings);
    connect(m_tray, &TrayIcon::aboutWanted, this, &MainWindow::showAbout);
    // exit, not quit: a quit first asks every window to close, and this window refuses, so the open window would
    // keep the program running.
    connect(m_tray, &TrayIcon::quitWanted, this, [] { QCoreApplication::exit(0); });
    connect(m_tray, &TrayIcon::moreToolsWanted, this,
            [this] { openAndHide(HomeSiteBaseUrl(m_values.programFolder) + QStringLiteral("more_tools.html")); });
    connect(m_tray, &TrayIcon::helpWanted, this, &MainWindow::openManual);
    connect(m_tray, &TrayIcon::languageWanted, this, &MainWindow::switchLanguage);
}

void MainWindow::connectPages()
{
    const auto openHomeSite = [this] {
        openAndHide(HomeSiteBaseUrl(m_values.programFolder));
    };
    SettingsPage* settings = m_ui.settingsPage;
    connect(settings, &SettingsPage::languageWanted, this, &MainWindow::switchLanguage);
    connect(settings, &SettingsPage::homeSiteWanted, this, openHomeSite);
    connect(settings, &SettingsPage::dataFolderWanted, this,
            [this] { m_platform.opener->open(QString::fromStdString(m_values.dataFolder)); });
    connect(settings, &SettingsPage::updateCheckWanted, this,
            [this] { checkForUpdate(m_values, m_notices, *m_ui.settingsPage, this); });
    connect(settings, &SettingsPage::updateWanted, this, [this] { openAndHide(updatePageAddress(m_values)); });
    connect(m_ui.aboutPage, &AboutPage::homeSiteWanted, this, openHomeSite);
    connect(m_ui.aboutPage, &AboutPage::addressWanted, this, &MainWindow::openAndHide);
    connect(m_ui.closeButton, &QPushButton::clicked, this, &MainWindow::hideIfSaved);
    connect(m_ui.helpButton, &QPushButton::clicked, this, &MainWindow::openManual);
    // As the icon menu's Exit: what the open window holds is saved on the way out (aboutToQuit).
    connect(m_ui.quitButton, &QPushButton::clicked, this, [] { QCoreApplication::exit(0); });
}

void MainWindow::connectCataloguePages()
{
    setEditorPrompts(dialogPrompts());
    EngineListPage* list = m_ui.listPage;
    EngineFormPage* form = m_ui.formPage;
    CollapsibleBar* formBar = m_ui.formBar;
    connect(list, &EngineListPage::addRequested, this, [formBar] { formBar->setCollapsed(false); });
    connect(list, &EngineListPage::editRequested, this, [formBar, form](const QString& title) {
        formBar->setCollapsed(false);
        form->editEngine(title);
    });
    connect(form, &EngineFormPage::editedTitleChanged, this, [this](const QString& title) {
        m_editedTitle = title;
        nameFormBar();
    });
    connect(form, &EngineFormPage::engineSaved, this, [this] { loadPage(); });
    connect(form, &EngineFormPage::finished, this, [this] {
        m_ui.listBar->setCollapsed(false);
        m_ui.listPage->scrollToLastRow();
    });
    connect(formBar, &CollapsibleBar::afterCollapsedChange, this, [form](bool collapsed) {
        if (collapsed) {
            form->clear();
        }
    });
}

// The order is fixed: each step may rely on everything before it.
void MainWindow::runStartSteps(const QStringList& arguments, const QString& executablePath,
                               const std::string& programFolder, const std::string& configHome)
{
    m_values.programFolder = programFolder;
    const bool patchPassedOver = !runWaitingPatch(m_values.programFolder);
    m_values.firstArgument = arguments.size() > 1 ? arguments.at(1) : QString();
    m_values.executablePath = executablePath;
    m_tray->show();
    const QString version = QString::fromStdString(fileVersionText(executablePath.toStdString()));
    m_ui.settingsPage->showVersion(version);
    m_ui.aboutPage->showVersion(version);
    decideDataFolder(m_values, configHome);
    m_ui.settingsPage->showDataFolder();
    if (m_values.firstArgument == QLatin1String(kDeveloperSwitch)) {
        m_values.developerMode = true;
        language::WindowTranslator::DumpFormTexts(*this, m_values.programFolder);
    }
    switchLanguage(language::chooseStartLanguage(m_values.dataFolder, language::systemLanguageName().toStdString()));
    if (patchPassedOver) {
        m_notices.show(UserMessage::lookedUp(language::kPatchSkipped, shownPath(m_values.programFolder)), nullptr);
    }
    checkDataFiles(m_values, m_notices);
    m_notices.writeOrTell([this] { showQuickGuideIfWanted(m_values.dataFolder, m_lang.LanguageFilePath()); });
    if (QFileInfo(m_values.firstArgument).isFile()) {
        importPackage(m_values.firstArgument);
    }
    loadPage();
    m_hotkeyController->activate();
    // Without a notification area a start by the user would seem to do nothing, so the window shows; a start at
    // log-in stays out of the way, and a later start or the hotkeys reach the program.
    if (!QSystemTrayIcon::isSystemTrayAvailable() && m_values.firstArgument != QLatin1String(kLogInSwitch)) {
        showSettings();
    }
}

void MainWindow::handleInstanceMessage(const QString& text)
{
    if (text == QLatin1String("show")) {
        showSettings();
        return;
    }
    if (const SearchRequest request = searchRequestOfHandOver(text.toStdString()); request != SearchRequest::None) {
        m_hotkeyController->runRequested(request);
        return;
    }
    m_ui.listPage->writeBack();
    importPackage(text);
}

void MainWindow::switchLanguage(int index)
{
    const int applied = index == 0 ? 0 : 1;
    // The language file names the bar for adding; an engine under edit is named again below.
    m_ui.formBar->setCaption(m_addEngineCaption);
    m_lang.LoadLanguageFile(language::languageFilePath(m_values.programFolder, applied));
    m_addEngineCaption = m_ui.formBar->caption();
    // The language applies for this run even when it cannot be stored.
    m_notices.writeOrTell([this, applied] { SettingsFile(m_values.dataFolder).setLanguage(applied); });
    m_currentLanguage = applied;
    m_toolkitTexts.apply(applied);
    // The logo carries a slogan in the window's language, so it follows a switch too.
    const QPixmap logo(applied == 0 ? QStringLiteral(":/artwork/logo_1") : QStringLiteral(":/artwork/logo_1_en"));
    m_ui.settingsPage->setPictures(logo);
    m_ui.aboutPage->setLogo(logo);
    m_ui.formPage->setLanguage(applied);
    m_ui.settingsPage->setLanguage(applied);
    m_tray->showLanguage(applied);
    nameFormBar();
    applyBuiltinAddresses();
}

// While an engine is edited, its bar says so and names it.
void MainWindow::nameFormBar()
{
    if (m_editedTitle.isEmpty()) {
        m_ui.formBar->setCaption(m_addEngineCaption);
        return;
    }
    m_ui.formBar->setCaption(m_notices.text(language::kEditingEngine.key, language::kEditingEngine.builtIn) +
                             QLatin1Char(' ') + m_editedTitle);
}

// Runs after every translation, which gives the links their hints back.
void MainWindow::applyBuiltinAddresses()
{
    const bool homeSite = !HomeSiteBaseUrl(m_values.programFolder).isEmpty();
    m_ui.settingsPage->applyHomeSite(homeSite,
                                     m_notices.text(language::kNoUpdatePage.key, language::kNoUpdatePage.builtIn));
    m_ui.aboutPage->applyAddresses(homeSite, SourceCodeUrl(m_values.programFolder),
                                   IssueTrackerUrl(m_values.programFolder));
    m_tray->setMoreToolsVisible(homeSite);
    m_ui.listPage->applyBuiltinAddresses();
    m_ui.formPage->applyBuiltinAddresses();
}

void MainWindow::setEditorPrompts(EditorPrompts prompts)
{
    m_ui.listPage->setPrompts(prompts);
    m_ui.formPage->setPrompts(std::move(prompts));
}

// An open window stays as it is while the import asks and tells; it only shows the new engine.
void MainWindow::importPackage(const QString& path)
{
    const bool shown = isVisible();
    if (shown) {
        // The list is read anew after the import; what the user switched or moved goes into the file first.
        m_ui.listPage->writeBack();
    }
    const EngineListPage::PackageImport result = m_ui.listPage->importPackage(path, shown ? this : nullptr);
    if (result == EngineListPage::PackageImport::Imported) {
        if (shown) {
            m_ui.listPage->reload();
        }
        showWithBar(m_ui.listBar);
        m_ui.listPage->scrollToLastRow();
    } else if (result == EngineListPage::PackageImport::AlreadyPresent && !shown) {
        showWithBar(m_ui.listBar);
    }
}

void MainWindow::showWithBar(CollapsibleBar* bar)
{
    if (!isVisible()) {
        fitToScreen();
        const QRect screen = this->screen()->availableGeometry();
        const QRect placed(screen.center() - rect().center(), size());
        move(placed.left(), std::max(screen.top(), placed.top()));
        show();
    }
    bar->setCollapsed(false);
    m_platform.windows->activate(*this);
}

void MainWindow::fitToScreen()
{
    const QSize available = screen()->availableGeometry().size() - (frameGeometry().size() - size());
    const QSize needed = m_ui.bars->sizeWithOneBarOpen() + QSize(0, m_ui.bottomStrip->sizeHint().height());
    setMinimumSize(needed.boundedTo(available));
    resize(size().expandedTo(minimumSize()).boundedTo(available));
}

void MainWindow::showSettings()
{
    showWithBar(m_ui.settingsBar);
}

void MainWindow::showAbout()
{
    if (!isVisible()) {
        m_ui.bars->openAtOnce(m_ui.aboutBar);
    }
    showWithBar(m_ui.aboutBar);
}

// The manual of the window's language; the window stays as it is, so the user can read along.
void MainWindow::openManual()
{
    const char* manual = m_currentLanguage == 0 ? "doc/Tapseek_Handbuch.pdf" : "doc/Tapseek_manual.pdf";
    m_platform.opener->open(QString::fromStdString(m_values.programFolder) + QString::fromUtf8(manual));
}

void MainWindow::openAndHide(const QString& address)
{
    m_platform.opener->open(address);
    hideIfSaved();
}

// The user's ways of closing the window: two equal hotkeys keep it open at their field, with the reason.
void MainWindow::hideIfSaved()
{
    if (!m_ui.settingsPage->hotkeysAcceptable()) {
        m_ui.settingsPage->tellHotkeyRefusal();
        return;
    }
    hide();
}

void MainWindow::loadPage()
{
    m_ui.settingsPage->load();
    const SettingsPage::HotkeyPair chosen = m_ui.settingsPage->chosenHotkeys();
    m_hotkeyController->setCombinations(chosen.quick, chosen.standard);
    m_ui.listPage->reload();
}

// "Unable to assign hotkey: Ctrl+Alt+W. It is already used by: Terminal"
QString MainWindow::refusalText(KeyCombination combination, const QString& holder) const
{
    using language::kHotkeyHolder;
    using language::kHotkeyRefusedNamed;
    QString text = m_notices.text(kHotkeyRefusedNamed.key, kHotkeyRefusedNamed.builtIn) + QLatin1Char(' ') +
                   QString::fromStdString(shortcutDisplayText(combination, m_currentLanguage)) + QLatin1Char('.');
    if (!holder.isEmpty()) {
        text += QLatin1Char(' ') + m_notices.text(kHotkeyHolder.key, kHotkeyHolder.builtIn) + QLatin1Char(' ') + holder;
    }
    return text;
}

void MainWindow::saveBeforeQuit()
{
    if (m_exiting) {
        return;
    }
    saveOpenWindow();
    m_exiting = true;
    m_tray->hide();
    m_hotkeyController->release();
}

// Saving without hiding: the hotkeys stay released while the window is open.
void MainWindow::saveOpenWindow()
{
    if (isVisible() && !m_exiting) {
        m_ui.settingsPage->save(false);
        m_ui.listPage->writeBack();
    }
}

// The open window edits what the hotkeys use, so they are released until it hides again.
void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    loadPage();
    m_hotkeyController->release();
    // The icon's menu is the usual way out; a desktop without a notification area (or whose area went away)
    // needs one in the window.
    m_ui.quitButton->setVisible(!QSystemTrayIcon::isSystemTrayAvailable() || !m_tray->isVisible());
    m_ui.formPage->forgetEditedEngine();
    m_platform.windows->activate(*this);
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || m_exiting) {
        return;
    }
    SettingsPage& settings = *m_ui.settingsPage;
    const SettingsPage::HotkeyPair stored = settings.storedHotkeys();
    if (!settings.save(true)) {
        // A refused page leaves the stored hotkeys in force, so they must answer again.
        m_hotkeyController->setCombinations(stored.quick, stored.standard);
        m_hotkeyController->activate();
        return;
    }
    const SettingsPage::HotkeyPair chosen = settings.chosenHotkeys();
    m_hotkeyController->setCombinations(chosen.quick, chosen.standard);
    m_ui.listPage->writeBack();
    m_hotkeyController->activate();
    settings.warnOfCommonHotkeys(stored, m_currentLanguage);
}

// The title bar's close button hides the window as "Close" does; the program stays in the notification area.
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_exiting) {
        hideIfSaved();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hideIfSaved();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ts
