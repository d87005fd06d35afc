#include "app/mainwindow.h"

#include "app/aboutpage.h"
#include "app/barcontainer.h"
#include "app/builtinsettings.h"
#include "app/clicklabel.h"
#include "app/collapsiblebar.h"
#include "app/datafolder.h"
#include "app/hotkeycontroller.h"
#include "app/mainwindownames.h"
#include "app/messagebox.h"
#include "app/pagestyle.h"
#include "app/quickguide.h"
#include "app/settingspage.h"
#include "app/trayicon.h"
#include "catalogue/cataloguefile.h"
#include "catalogue/listchanges.h"
#include "catalogue/plugindirectory.h"
#include "common/settingsfile.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "language/systemlanguage.h"
#include "platform/tempworkfolder.h"
#include "version/fileversion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ts {
namespace {

constexpr const char* kFolderFallbackMessage =
    "Folders in the User-Folder could not be create! Standard-Folder is used!";
constexpr const char* kDeveloperSwitch = "/developer";
constexpr int kCodingColumn = Qt::UserRole + 1;
// The window's size in the design; it stays the size the window opens with wherever the screen has room.
const QSize kDesignSize(540, 436);

const char* const kCodingNames[2][3] = {{"ISO 8859-1", "UTF-8", "Ohne"}, {"ISO 8859-1", "UTF-8", "None"}};
// A new engine starts at UTF-8: it loses no character, and nearly every site takes it today. A stored engine
// without a coding still means ISO 8859-1.
constexpr int kNewEngineCoding = 1;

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
    connectEditor();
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
    m_settingsPage = new SettingsPage(
        m_values, m_platform,
        SettingsPage::WindowServices{[this](const std::function<void()>& write) { return writeOrTell(write); },
                                     [this](const UserMessage& text) { showUserMessage(text, nullptr); },
                                     [this] {
                                         m_bars->openAtOnce(m_settingsBar);
                                     }});
    m_aboutPage = new AboutPage;
    m_settingsBar->setPanel(m_settingsPage);
    tab_2->setPanel(buildListPage());
    tab_3->setPanel(buildFormPage());
    m_aboutBar->setPanel(m_aboutPage);
    for (CollapsibleBar* bar : {m_settingsBar, tab_2, tab_3, m_aboutBar}) {
        bar->panel()->setFont(pagestyle::font(8));
        m_bars->addBar(bar);
    }
    connect(tab_3, &CollapsibleBar::afterCollapsedChange, this, [this](bool collapsed) {
        if (collapsed) {
            clearEngineForm();
        }
    });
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
    connect(m_tray, &TrayIcon::languageWanted, this, &MainWindow::SwitchLanguage);
}

void MainWindow::connectPages()
{
    const auto openHomeSite = [this] {
        openAndHide(HomeSiteBaseUrl(m_values.programFolder));
    };
    connect(m_settingsPage, &SettingsPage::languageWanted, this, &MainWindow::SwitchLanguage);
    connect(m_settingsPage, &SettingsPage::homeSiteWanted, this, openHomeSite);
    connect(m_settingsPage, &SettingsPage::dataFolderWanted, this,
            [this] { openAddress(QString::fromStdString(m_values.dataFolder)); });
    connect(m_settingsPage, &SettingsPage::updateCheckWanted, this, [this] { check_version_Click(); });
    connect(m_settingsPage, &SettingsPage::updateWanted, this, [this] { go_update_Click(); });
    connect(m_aboutPage, &AboutPage::homeSiteWanted, this, openHomeSite);
    connect(m_aboutPage, &AboutPage::addressWanted, this, &MainWindow::openAndHide);
}

// The order is fixed: each step may rely on everything before it.
void MainWindow::runStartSteps(const QStringList& arguments, const QString& executablePath,
                               const std::string& programFolder, const std::string& configHome)
{
    m_values.programFolder = programFolder;
    const bool patchPassedOver = !runPatchIfWaiting();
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
    SwitchLanguage(language::chooseStartLanguage(m_values.dataFolder, language::systemLanguageName().toStdString()));
    if (patchPassedOver) {
        showUserMessage(UserMessage::lookedUp(language::kPatchSkipped, m_values.programFolder), nullptr);
    }
    checkDataFiles();
    writeOrTell([this] { showQuickGuideIfWanted(m_values.dataFolder, m_lang.LanguageFilePath()); });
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
    help_3_->setPixmap(
        QPixmap(QStringLiteral(":/artwork/help_1")).scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Before anything reads them: a FIFO or a device would be passed over without a word otherwise, and temporary
// files of a write that was cut short would lie there for good.
void MainWindow::checkDataFiles()
{
    removeStaleTemporaryFiles(m_values.dataFolder);
    removeStaleTemporaryFiles(m_values.picturesFolder);
    for (const char* name : {SettingsFile::kFileName, CatalogueFile::kFileName}) {
        tellFileProblem(m_fileProblems.checkRegular(m_values.dataFolder + name));
    }
}

// A write of the user's files that fails is told once per file, in the user's language; the program goes on.
bool MainWindow::writeOrTell(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const WriteError& error) {
        tellFileProblem(m_fileProblems.writeFailed(error.path()));
        return false;
    }
}

void MainWindow::tellFileProblem(const std::optional<UserMessage>& message)
{
    if (message) {
        showUserMessage(*message, isVisible() ? this : nullptr);
    }
}

void MainWindow::InstanceMessage(const QString& text)
{
    if (text == QLatin1String("show")) {
        showSettings();
        return;
    }
    WriteBackList();
    if (m_packageImporter) {
        m_packageImporter(text);
    }
}

void MainWindow::SwitchLanguage(int index)
{
    const int applied = index == 0 ? 0 : 1;
    m_lang.LoadLanguageFile(language::languageFilePath(m_values.programFolder, applied));
    // The language applies for this run even when it cannot be stored.
    writeOrTell([this, applied] { SettingsFile(m_values.dataFolder).setLanguage(applied); });
    m_currentLanguage = applied;
    m_toolkitTexts.apply(applied);
    // The logo carries a slogan in the window's language, so it follows a switch too.
    loadPictures();
    encoding->clear();
    for (const char* name : kCodingNames[applied]) {
        encoding->addItem(QString::fromUtf8(name));
    }
    encoding->setCurrentIndex(kNewEngineCoding);
    m_settingsPage->setLanguage(applied);
    applyBuiltinAddresses();
}

// Runs after every translation, which gives the links their hints back.
void MainWindow::applyBuiltinAddresses()
{
    const bool homeSite = !HomeSiteBaseUrl(m_values.programFolder).isEmpty();
    m_settingsPage->applyHomeSite(homeSite, message(language::kNoUpdatePage.key, language::kNoUpdatePage.builtIn));
    m_aboutPage->applyAddresses(homeSite, SourceCodeUrl(m_values.programFolder),
                                IssueTrackerUrl(m_values.programFolder));
    m_tray->setMoreToolsVisible(homeSite);
    more_search_engine_->setVisible(homeSite);
    search_label_->setVisible(!pluginDirectoryUrl(m_values.programFolder).empty());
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
        WriteBackList();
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
    help_3_->move(tab_3->panel()->width() - help_3_->width(), 0);
    m_editing = false;
    m_editedTitle.clear();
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
    WriteBackList();
    m_hotkeyController->activate();
    m_settingsPage->warnOfCommonHotkeys(stored, m_currentLanguage);
}

// ---- the pages and the catalogue list ----

void MainWindow::loadPage()
{
    m_settingsPage->load();
    const SettingsPage::HotkeyPair chosen = m_settingsPage->chosenHotkeys();
    m_hotkeyController->setCombinations(chosen.quick, chosen.standard);
    std_lab_->setText(QString::fromStdString(SettingsFile(m_values.dataFolder).standardTitle()));
    LoadList();
}

void MainWindow::LoadList()
{
    const QSignalBlocker quiet(LIST_);
    LIST_->clear();
    for (const SearchEngine& engine : CatalogueFile(m_values.dataFolder).load()) {
        auto* row = new QTreeWidgetItem(LIST_);
        row->setText(0, QString::fromStdString(engine.title));
        row->setText(1, QString::fromStdString(engine.url.value_or(std::string())));
        row->setData(0, kCodingColumn, QString::fromStdString(engine.coding.value_or(std::string())));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, engine.enabled ? Qt::Checked : Qt::Unchecked);
    }
    m_listChanged = false;
}

// Writes only what the user changed in the list (order, switches), into the catalogue as the file holds it now:
// whatever the file gained since the list was loaded stays.
void MainWindow::WriteBackList()
{
    if (!m_listChanged) {
        return;
    }
    std::vector<ListedEngine> listed;
    for (int i = 0; i < LIST_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = LIST_->topLevelItem(i);
        listed.push_back({row->text(0).toStdString(), row->checkState(0) == Qt::Checked});
    }
    const CatalogueFile catalogue(m_values.dataFolder);
    // When the write fails the changes stay marked, so a later hide tries again.
    m_listChanged =
        !writeOrTell([&catalogue, &listed] { catalogue.writeBack(applyListChanges(catalogue.load(), listed)); });
}

void MainWindow::clearEngineForm()
{
    titel_->clear();
    url_->clear();
    pic_->clear();
    new_pic_->clear();
    encoding->setCurrentIndex(kNewEngineCoding);
    dropImportIcon();
    m_editing = false;
    m_editedTitle.clear();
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

QString MainWindow::message(const char* key, const char* builtIn) const
{
    return QString::fromStdString(language::lookupMessage(m_lang.LanguageFilePath(), builtIn, key));
}

} // namespace ts
