#include "app/mainwindow.h"

#include "app/aboutpage.h"
#include "app/barcontainer.h"
#include "app/builtinsettings.h"
#include "app/collapsiblebar.h"
#include "app/datafolder.h"
#include "app/engineformpage.h"
#include "app/enginelistpage.h"
#include "app/errorreport.h"
#include "app/hotkeycontroller.h"
#include "app/mainwindownames.h"
#include "app/messagebox.h"
#include "app/pagestyle.h"
#include "app/patchstart.h"
#include "app/quickguide.h"
#include "app/settingspage.h"
#include "app/trayicon.h"
#include "catalogue/cataloguefile.h"
#include "catalogue/plugindirectory.h"
#include "common/settingsfile.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "language/systemlanguage.h"
#include "platform/hotkeyregistry.h"
#include "version/fileversion.h"
#include "version/updatecheck.h"
#include "web/pagetext.h"
#include "widgets/clicklabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace ts {
namespace {

constexpr const char* kFolderFallbackMessage =
    "Folders in the User-Folder could not be create! Standard-Folder is used!";
constexpr const char* kDeveloperSwitch = "/developer";
// The window's size in the design; it stays the size the window opens with wherever the screen has room.
const QSize kDesignSize(540, 436);

QString nameOf(const char* name)
{
    return QString::fromUtf8(name);
}

} // namespace

MainWindow::MainWindow(platform::Platform& platform, platform::HotkeyRegistry& hotkeys)
    : m_platform(platform), m_hotkeyController(std::make_unique<HotkeyController>(platform, hotkeys, *this, m_values))
{
    buildWindow();
    m_tray = new TrayIcon(this);
    setWindowIcon(TrayIcon::programIcon());
    connectTray();
    connectPages();
    // The end of the session (a signal, the session manager) must not lose what the open window holds.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { saveBeforeQuit(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { saveOpenWindow(); });
}

MainWindow::~MainWindow()
{
    m_exiting = true;
}

void MainWindow::buildWindow()
{
    setObjectName(nameOf(names::window::kWindow));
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

    buildBars();
    // The bars scroll when the screen is too small for them, the strip with Close stays in reach below.
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_bars);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scrollArea, 1);
    m_bottomStrip = buildBottomStrip();
    layout->addWidget(m_bottomStrip);
    connectCataloguePages();
    resize(kDesignSize);
}

void MainWindow::buildBars()
{
    namespace window = names::window;
    m_bars = new BarContainer(nameOf(window::kBarContainer), nullptr);
    m_settingsBar = new CollapsibleBar(nameOf(window::kSettingsBar), QStringLiteral("Einstellungen"), m_bars);
    tab_2 = new CollapsibleBar(nameOf(window::kListBar), QStringLiteral("Suchmaschinenliste"), m_bars);
    tab_3 = new CollapsibleBar(nameOf(window::kFormBar), QStringLiteral("Suchmaschine hinzufügen"), m_bars);
    m_aboutBar = new CollapsibleBar(nameOf(window::kAboutBar), QStringLiteral("Über..."), m_bars);
    m_settingsPage =
        new SettingsPage(m_values, m_platform,
                         SettingsPage::WindowServices{
                             [this](const std::function<void()>& write) { return m_notices.writeOrTell(write); },
                             [this](const UserMessage& text) { m_notices.show(text, nullptr); },
                             [this] {
                                 m_bars->openAtOnce(m_settingsBar);
                             }});
    m_aboutPage = new AboutPage;
    m_settingsBar->setPanel(m_settingsPage);
    buildCataloguePages();
    m_aboutBar->setPanel(m_aboutPage);
    for (CollapsibleBar* bar : {m_settingsBar, tab_2, tab_3, m_aboutBar}) {
        bar->panel()->setFont(pagestyle::font(8));
        m_bars->addBar(bar);
    }
}

QWidget* MainWindow::buildBottomStrip()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(nameOf(names::window::kBottomStrip));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setStyleSheet(QStringLiteral("#bg_panel { background: #F0F0F0; border-top: 1px solid #8C96B7; }"));
    auto* closeButton = new QPushButton(QStringLiteral("Schließen"), strip);
    closeButton->setObjectName(nameOf(names::window::kCloseButton));
    auto* helpButton = new QPushButton(QStringLiteral("Hilfe"), strip);
    helpButton->setObjectName(nameOf(names::window::kHelpButton));
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(7, 3, 7, 4);
    layout->setSpacing(5);
    for (QPushButton* button : {closeButton, helpButton}) {
        button->setMinimumSize(75, 25);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(helpButton, &QPushButton::clicked, this, &MainWindow::openManual);
    return strip;
}

void MainWindow::connectTray()
{
    connect(m_tray, &TrayIcon::settingsWanted, this, &MainWindow::showSettings);
    connect(m_tray, &TrayIcon::aboutWanted, this, &MainWindow::showAbout);
    connect(m_tray, &TrayIcon::quitWanted, this, &MainWindow::quit);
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
    connect(m_settingsPage, &SettingsPage::languageWanted, this, &MainWindow::switchLanguage);
    connect(m_settingsPage, &SettingsPage::homeSiteWanted, this, openHomeSite);
    connect(m_settingsPage, &SettingsPage::dataFolderWanted, this,
            [this] { openAddress(QString::fromStdString(m_values.dataFolder)); });
    connect(m_settingsPage, &SettingsPage::updateCheckWanted, this, [this] { checkForUpdate(); });
    connect(m_settingsPage, &SettingsPage::updateWanted, this, [this] { openUpdatePage(); });
    connect(m_aboutPage, &AboutPage::homeSiteWanted, this, openHomeSite);
    connect(m_aboutPage, &AboutPage::addressWanted, this, &MainWindow::openAndHide);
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
    m_settingsPage->showVersion(version);
    m_aboutPage->showVersion(version);
    decideDataFolder(configHome);
    m_settingsPage->showDataFolder();
    if (m_values.firstArgument == QLatin1String(kDeveloperSwitch)) {
        m_developerMode = true;
        language::WindowTranslator::DumpFormTexts(*this, m_values.programFolder);
    }
    switchLanguage(language::chooseStartLanguage(m_values.dataFolder, language::systemLanguageName().toStdString()));
    if (patchPassedOver) {
        m_notices.show(UserMessage::lookedUp(language::kPatchSkipped, m_values.programFolder), nullptr);
    }
    checkDataFiles();
    m_notices.writeOrTell([this] { showQuickGuideIfWanted(m_values.dataFolder, m_lang.LanguageFilePath()); });
    loadPictures();
    if (QFileInfo(m_values.firstArgument).isFile() && m_packageImporter) {
        m_packageImporter(m_values.firstArgument);
    }
    loadPage();
    m_hotkeyController->activate();
    // Without a notification area the program could not be reached at all.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showSettings();
    }
}

void MainWindow::decideDataFolder(const std::string& configHome)
{
    const Folders folders = decideFolders(m_values.firstArgument.toStdString(), m_values.programFolder, configHome);
    m_values.dataFolder = folders.dataFolder;
    m_values.picturesFolder = folders.picturesFolder;
    if (folders.setUpFailed) {
        showMessage(nullptr, QString::fromUtf8(kFolderFallbackMessage));
    }
}

void MainWindow::loadPictures()
{
    const QPixmap logo(m_currentLanguage == 0 ? QStringLiteral(":/artwork/logo_1")
                                              : QStringLiteral(":/artwork/logo_1_en"));
    m_settingsPage->setPictures(logo);
    m_aboutPage->setLogo(logo);
}

// Before anything reads them: a FIFO or a device would be passed over without a word otherwise, and temporary
// files of a write that was cut short would lie there for good.
void MainWindow::checkDataFiles()
{
    removeStaleTemporaryFiles(m_values.dataFolder);
    removeStaleTemporaryFiles(m_values.picturesFolder);
    for (const char* name : {SettingsFile::kFileName, CatalogueFile::kFileName}) {
        m_notices.tellFileProblem(m_notices.fileProblems().checkRegular(m_values.dataFolder + name));
    }
}

void MainWindow::handleInstanceMessage(const QString& text)
{
    if (text == QLatin1String("show")) {
        showSettings();
        return;
    }
    m_listPage->writeBack();
    if (m_packageImporter) {
        m_packageImporter(text);
    }
}

void MainWindow::switchLanguage(int index)
{
    const int applied = index == 0 ? 0 : 1;
    m_lang.LoadLanguageFile(language::languageFilePath(m_values.programFolder, applied));
    // The language applies for this run even when it cannot be stored.
    m_notices.writeOrTell([this, applied] { SettingsFile(m_values.dataFolder).setLanguage(applied); });
    m_currentLanguage = applied;
    m_toolkitTexts.apply(applied);
    // The logo carries a slogan in the window's language, so it follows a switch too.
    loadPictures();
    m_formPage->setLanguage(applied);
    m_settingsPage->setLanguage(applied);
    applyBuiltinAddresses();
}

// Runs after every translation, which gives the links their hints back.
void MainWindow::applyBuiltinAddresses()
{
    const bool homeSite = !HomeSiteBaseUrl(m_values.programFolder).isEmpty();
    m_settingsPage->applyHomeSite(homeSite,
                                  m_notices.text(language::kNoUpdatePage.key, language::kNoUpdatePage.builtIn));
    m_aboutPage->applyAddresses(homeSite, SourceCodeUrl(m_values.programFolder),
                                IssueTrackerUrl(m_values.programFolder));
    m_tray->setMoreToolsVisible(homeSite);
    m_listPage->applyBuiltinAddresses();
    m_formPage->applyBuiltinAddresses();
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
    const QSize needed = m_bars->sizeWithOneBarOpen() + QSize(0, m_bottomStrip->sizeHint().height());
    setMinimumSize(needed.boundedTo(available));
    resize(size().expandedTo(minimumSize()).boundedTo(available));
}

void MainWindow::showSettings()
{
    showWithBar(m_settingsBar);
}

void MainWindow::showAbout()
{
    if (!isVisible()) {
        m_bars->openAtOnce(m_aboutBar);
    }
    showWithBar(m_aboutBar);
}

// exit, not quit: a quit first asks every window to close, and this window refuses, so the open window would keep
// the program running.
void MainWindow::quit()
{
    QCoreApplication::exit(0);
}

void MainWindow::openManual()
{
    openAndHide(QString::fromStdString(m_values.programFolder) + QStringLiteral("doc/Tapseek_manual.pdf"));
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
        m_settingsPage->save(false);
        m_listPage->writeBack();
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        onShown();
    }
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !m_exiting) {
        onHidden();
    }
}

// The title bar's close button hides the window as "Close" does; the program stays in the notification area.
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_exiting) {
        hide();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::onShown()
{
    loadPage();
    m_hotkeyController->release();
    m_formPage->forgetEditedEngine();
    m_platform.windows->activate(*this);
}

void MainWindow::onHidden()
{
    const SettingsPage::HotkeyPair stored = m_settingsPage->storedHotkeys();
    if (!m_settingsPage->save(true)) {
        // A refused page leaves the stored hotkeys in force, so they must answer again.
        m_hotkeyController->setCombinations(stored.quick, stored.standard);
        m_hotkeyController->activate();
        return;
    }
    const SettingsPage::HotkeyPair chosen = m_settingsPage->chosenHotkeys();
    m_hotkeyController->setCombinations(chosen.quick, chosen.standard);
    m_listPage->writeBack();
    m_hotkeyController->activate();
    m_settingsPage->warnOfCommonHotkeys(stored, m_currentLanguage);
}

// ---- the pages and the catalogue list ----

void MainWindow::loadPage()
{
    m_settingsPage->load();
    const SettingsPage::HotkeyPair chosen = m_settingsPage->chosenHotkeys();
    m_hotkeyController->setCombinations(chosen.quick, chosen.standard);
    m_listPage->reload();
}

void MainWindow::setEditorPrompts(EditorPrompts prompts)
{
    m_listPage->setPrompts(prompts);
    m_formPage->setPrompts(std::move(prompts));
}

void MainWindow::importPackage(const QString& path)
{
    if (isVisible()) {
        hide();
    }
    if (m_listPage->importPackage(path)) {
        showWithBar(tab_2);
    }
}

// ---- update check and patch start ----

void MainWindow::checkForUpdate()
{
    const std::string page = downloadPageUrl(HomeSiteBaseUrl(m_values.programFolder).toStdString());
    const HttpText fetched = HttpGetText(QString::fromStdString(page));
    if (fetched.cancelled) {
        return;
    }
    const UpdateCheckResult result =
        evaluateUpdateCheck(fetched.connected ? std::optional<std::string>(fetched.text.toStdString()) : std::nullopt,
                            fileVersionText(m_values.executablePath.toStdString()));
    if (!result.fetched) {
        m_notices.show(UserMessage::lookedUp(language::kFetchFailed), this);
        return;
    }
    m_settingsPage->showOfferedVersion(QString::fromStdString(result.offered), result.newerOffered);
}

void MainWindow::openUpdatePage()
{
    openAndHide(QString::fromStdString(downloadPageUrl(HomeSiteBaseUrl(m_values.programFolder).toStdString())));
}

// ---- helpers ----

void MainWindow::openAddress(const QString& address)
{
    m_platform.opener->open(address);
}

void MainWindow::openAndHide(const QString& address)
{
    openAddress(address);
    hide();
}

void MainWindow::buildCataloguePages()
{
    m_listPage = new EngineListPage(editorServices(), this);
    m_formPage = new EngineFormPage(m_listPage->catalogue(), editorServices(), this);
    tab_2->setPanel(m_listPage);
    tab_3->setPanel(m_formPage);
}

// The folders and the language are decided after the window is built, so each is asked for when needed.
EditorServices MainWindow::editorServices()
{
    return EditorServices{
        [this] { return m_values.programFolder; },
        [this] { return m_values.dataFolder; },
        [this] { return m_values.picturesFolder; },
        [this](const language::MessageKey& key) { return m_notices.text(key.key, key.builtIn); },
        [this](const UserMessage& text, QWidget* owner) { m_notices.show(text, owner); },
        [this](const std::function<void()>& write) { return m_notices.writeOrTell(write); },
        [this](const QString& address) { openAndHide(address); },
    };
}

void MainWindow::connectCataloguePages()
{
    setEditorPrompts(dialogPrompts());
    m_packageImporter = [this](const QString& path) {
        importPackage(path);
    };
    connect(m_listPage, &EngineListPage::addRequested, this, [this] { tab_3->setCollapsed(false); });
    connect(m_listPage, &EngineListPage::editRequested, this, [this](const QString& title) {
        tab_3->setCollapsed(false);
        m_formPage->editEngine(title);
    });
    connect(m_formPage, &EngineFormPage::engineSaved, this, [this] { loadPage(); });
    connect(m_formPage, &EngineFormPage::finished, this, [this] {
        tab_2->setCollapsed(false);
        m_listPage->scrollToLastRow();
    });
    connect(tab_3, &CollapsibleBar::afterCollapsedChange, this, [this](bool collapsed) {
        if (collapsed) {
            m_formPage->clear();
        }
    });
}

} // namespace ts
