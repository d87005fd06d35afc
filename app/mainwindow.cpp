#include "app/mainwindow.h"

#include "app/barcontainer.h"
#include "app/builtinsettings.h"
#include "widgets/clicklabel.h"
#include "app/collapsiblebar.h"
#include "app/datafolder.h"
#include "app/engineformpage.h"
#include "app/enginelistpage.h"
#include "app/errorreport.h"
#include "app/hotkeyedit.h"
#include "app/messagebox.h"
#include "app/quickguide.h"
#include "app/shortenpath.h"
#include "app/valueslider.h"
#include "catalogue/cataloguefile.h"
#include "common/commonshortcuts.h"
#include "common/fileownership.h"
#include "common/settingsfile.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "language/systemlanguage.h"
#include "platform/hotkeyregistry.h"
#include "platform/runandwait.h"
#include "platform/virtualkeytable.h"
#include "version/fileversion.h"
#include "version/updatecheck.h"
#include "web/pagetext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace ts {
namespace {

constexpr const char* kFolderFallbackMessage =
    "Folders in the User-Folder could not be create! Standard-Folder is used!";
constexpr const char* kHotkeyRefused = "Unable to assign hotkey.";
constexpr const char* kShortcutName = "Tapseek";
constexpr const char* kDeveloperSwitch = "/developer";
constexpr int kDataFolderWidth = 400;
constexpr const char* kPatchMarker = "data.dat";
constexpr const char* kPatchProgram = "patch.exe";

KeyCombination storedCombination(const std::string& text)
{
    return textToShortcut(text, platform::keyNameLookup());
}

std::string storedText(KeyCombination combination)
{
    return shortcutToText(combination, platform::keyNameLookup());
}

} // namespace

MainWindow::MainWindow(platform::Platform& platform, platform::HotkeyRegistry& hotkeys)
    : m_platform(platform), m_hotkeys(hotkeys), m_caller(
                                                    *platform.modules, [&hotkeys] { return hotkeys.modifierKeyDown(); },
                                                    [this](const QString& text) { showMessage(this, text); }),
      APP_Hot(std::make_unique<AppHotkey>(hotkeys, keys::kDefaultQuickSearch, [this] { HotKeyRegisterFailed(); })),
      APP_Hot_STD_(
          std::make_unique<AppHotkey>(hotkeys, keys::kDefaultStandardSearch, [this] { HotKeyRegisterFailed(); }))
{
    buildWindow();
    buildTray();
    m_hotkeys.setPressHandler([this](KeyCombination combination) { onHotkeyPress(combination); });
    // The end of the session (a signal, the session manager) must not lose what the open window holds.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { saveBeforeQuit(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { saveOpenWindow(); });
}

MainWindow::~MainWindow()
{
    m_exiting = true;
    m_hotkeys.setPressHandler({});
}

// The order is fixed: each step may rely on everything before it.
void MainWindow::runStartSteps(const QStringList& arguments, const QString& executablePath,
                               const std::string& programFolder, const std::string& configHome)
{
    m_values.programFolder = programFolder;
    const bool patchPassedOver = !runPatchIfWaiting();
    m_values.firstArgument = arguments.size() > 1 ? arguments.at(1) : QString();
    m_values.executablePath = executablePath;
    TrayICO->show();
    this_version_->setText(QString::fromStdString(fileVersionText(executablePath.toStdString())));
    about_version_->setText(QStringLiteral("Tapseek ") + this_version_->text());
    decideDataFolder(configHome);
    showDataFolder();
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
    activateHotkeys();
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

void MainWindow::showDataFolder()
{
    const QFontMetrics metrics(datafolder_->font());
    const auto measure = [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    const QString full = QString::fromStdString(m_values.dataFolder);
    datafolder_->setText(QString::fromStdString(shortenPath(m_values.dataFolder, measure, kDataFolderWidth)));
    datafolder_->setToolTip(full);
}

void MainWindow::loadPictures()
{
    const QPixmap logo(m_currentLanguage == 0 ? QStringLiteral(":/artwork/logo_1")
                                              : QStringLiteral(":/artwork/logo_1_en"));
    logo_1_->setPixmap(logo);
    logo_2_->setPixmap(logo);
    de_lang->setPixmap(QPixmap(QStringLiteral(":/artwork/de_lang")));
    en_lang->setPixmap(QPixmap(QStringLiteral(":/artwork/en_lang")));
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

void MainWindow::activateHotkeys()
{
    APP_Hot->setActive(true);
    APP_Hot_STD_->setActive(true);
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
    m_formPage->setLanguage(applied);
    for (HotkeyEdit* edit : {hot_oha_hot, hot_oha_hot_std}) {
        edit->setLanguage(applied);
    }
    applyBuiltinAddresses();
}

// Runs after every translation, which gives the links their hints back.
void MainWindow::applyBuiltinAddresses()
{
    const QString home = HomeSiteBaseUrl(m_values.programFolder);
    for (ClickLabel* logo : {logo_1_, logo_2_}) {
        logo->setOnClick(home.isEmpty() ? std::function<void()>() : [this] { logo_1_Click(); });
        logo->setCursor(home.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        if (home.isEmpty()) {
            logo->setToolTip(QString());
        }
    }
    TNA_MENU->findChild<QAction*>(QStringLiteral("MoreTools1"))->setVisible(!home.isEmpty());
    m_listPage->applyBuiltinAddresses();
    // Without an update page the two update links could only fail; the note says why they are off.
    check_version_->setEnabled(!home.isEmpty());
    go_update_->setVisible(!home.isEmpty());
    update_note_->setText(message(language::kNoUpdatePage.key, language::kNoUpdatePage.builtIn));
    update_note_->setVisible(home.isEmpty());
    m_formPage->applyBuiltinAddresses();
    source_->setVisible(!SourceCodeUrl(m_values.programFolder).isEmpty());
    issues_->setVisible(!IssueTrackerUrl(m_values.programFolder).isEmpty());
}

void MainWindow::showWithBar(CollapsibleBar* bar)
{
    if (!isVisible()) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        move(screen.center() - rect().center());
        show();
    }
    bar->setCollapsed(false);
    m_platform.windows->activate(*this);
}

void MainWindow::showSettings()
{
    showWithBar(tab_1);
}

// ---- event handlers ----

void MainWindow::TrayICOClick()
{
    showSettings();
}

void MainWindow::Einstellungen1Click()
{
    showSettings();
}

void MainWindow::About1Click()
{
    if (!isVisible()) {
        tab_container->openAtOnce(Tab_5);
    }
    showWithBar(Tab_5);
}

// exit, not quit: a quit first asks every window to close, and this window refuses, so the open window would keep
// the program running.
void MainWindow::Beenden1Click()
{
    QCoreApplication::exit(0);
}

void MainWindow::saveBeforeQuit()
{
    if (m_exiting) {
        return;
    }
    saveOpenWindow();
    m_exiting = true;
    TrayICO->hide();
    APP_Hot->setActive(false);
    APP_Hot_STD_->setActive(false);
}

// Saving without hiding: the hotkeys stay released while the window is open.
void MainWindow::saveOpenWindow()
{
    if (isVisible() && !m_exiting) {
        saveSettingsPage(false);
        WriteBackList();
    }
}

void MainWindow::MoreTools1Click()
{
    openAndHide(HomeSiteBaseUrl(m_values.programFolder) + QStringLiteral("more_tools.html"));
}

void MainWindow::German1Click()
{
    SwitchLanguage(0);
}

void MainWindow::English1Click()
{
    SwitchLanguage(1);
}

void MainWindow::close_Click()
{
    hide();
}

void MainWindow::Hilfeaufrufen1Click()
{
    openAndHide(QString::fromStdString(m_values.programFolder) + QStringLiteral("doc/Tapseek_manual.pdf"));
}

void MainWindow::logo_1_Click()
{
    openAndHide(HomeSiteBaseUrl(m_values.programFolder));
}

void MainWindow::datafolder_Click()
{
    openAddress(QString::fromStdString(m_values.dataFolder));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !m_exiting) {
        FormHide();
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

void MainWindow::FormShow()
{
    loadPage();
    APP_Hot->setActive(false);
    APP_Hot_STD_->setActive(false);
    m_formPage->forgetEditedEngine();
    m_platform.windows->activate(*this);
}

void MainWindow::FormHide()
{
    const SettingsFile settings(m_values.dataFolder);
    const KeyCombination storedQuick = storedCombination(settings.quickHotkeyText());
    const KeyCombination storedStandard = storedCombination(settings.standardHotkeyText());
    if (!saveSettingsPage(true)) {
        // A refused page leaves the stored hotkeys in force, so they must answer again.
        APP_Hot->setCombination(storedQuick);
        APP_Hot_STD_->setCombination(storedStandard);
        activateHotkeys();
        return;
    }
    WriteBackList();
    activateHotkeys();
    warnOfCommonHotkey(APP_Hot->combination(), storedQuick);
    warnOfCommonHotkey(APP_Hot_STD_->combination(), storedStandard);
}

// Only a newly chosen combination is named; one the user has kept for a while was their choice.
void MainWindow::warnOfCommonHotkey(KeyCombination chosen, KeyCombination before)
{
    if (chosen != before && isCommonShortcut(chosen)) {
        const std::string shown = shortcutDisplayText(chosen, m_currentLanguage, platform::keyNameLookup());
        showUserMessage(UserMessage::lookedUp(language::kCommonHotkey, shown), nullptr);
    }
}

void MainWindow::HotKeyRegisterFailed()
{
    showMessage(isVisible() ? this : nullptr, QString::fromUtf8(kHotkeyRefused));
}

void MainWindow::onHotkeyPress(KeyCombination combination)
{
    if (APP_Hot->isActive() && combination == APP_Hot->combination()) {
        APP_HotHotKey();
    } else if (APP_Hot_STD_->isActive() && combination == APP_Hot_STD_->combination()) {
        APP_Hot_STD_HotKey();
    }
}

void MainWindow::APP_HotHotKey()
{
    quickSearch(0);
}

void MainWindow::APP_Hot_STD_HotKey()
{
    quickSearch(1);
}

// A module that cannot be loaded goes to the top-level error report, as any error a handler lets through.
void MainWindow::quickSearch(std::int32_t mode)
{
    try {
        m_caller.call(mode, m_values.dataFolder, m_values.programFolder);
    } catch (const std::exception& error) {
        ErrorReportingApplication::report(QString::fromUtf8(error.what()));
    }
}

// ---- the settings page and the catalogue list ----

void MainWindow::loadPage()
{
    loadSettingsPage();
    LoadList();
}

void MainWindow::loadSettingsPage()
{
    const SettingsFile settings(m_values.dataFolder);
    max_ico_->setValueIfInRange(settings.iconCount());
    OPACITY_->setValueIfInRange(100 - settings.opacity());
    if (settings.editorShownValue() == 1) {
        ts_edit_show_->setChecked(true);
    }
    hot_oha_hot->setCombination(storedCombination(settings.quickHotkeyText()));
    APP_Hot->setCombination(hot_oha_hot->combination());
    hot_oha_hot_std->setCombination(storedCombination(settings.standardHotkeyText()));
    APP_Hot_STD_->setCombination(hot_oha_hot_std->combination());
    TS_on_start_->setChecked(m_platform.autostart->exists(QString::fromUtf8(kShortcutName)));
    OPACITY_->setEnabled(m_platform.windows->opacityAvailable());
}

bool MainWindow::saveSettingsPage(bool reportRefusal)
{
    if (hot_oha_hot->combination() == hot_oha_hot_std->combination()) {
        if (reportRefusal) {
            tab_container->openAtOnce(tab_1);
            showMessage(nullptr, message(language::kHotkeysEqual.key, language::kHotkeysEqual.builtIn));
        }
        return false;
    }
    const SettingsFile settings(m_values.dataFolder);
    // The page's choices hold until the program ends even when they cannot be stored.
    writeOrTell([this, &settings] {
        settings.setIconCount(max_ico_->value());
        settings.setQuickHotkeyText(storedText(hot_oha_hot->combination()));
        settings.setStandardHotkeyText(storedText(hot_oha_hot_std->combination()));
        settings.setEditorShown(ts_edit_show_->isChecked());
        settings.setOpacity(100 - OPACITY_->value());
    });
    APP_Hot->setCombination(hot_oha_hot->combination());
    APP_Hot_STD_->setCombination(hot_oha_hot_std->combination());
    if (TS_on_start_->isChecked()) {
        m_platform.autostart->create(m_values.executablePath, QString::fromUtf8(kShortcutName));
    } else {
        m_platform.autostart->remove(QString::fromUtf8(kShortcutName));
    }
    return true;
}

void MainWindow::LoadList()
{
    m_listPage->reload();
}

void MainWindow::WriteBackList()
{
    m_listPage->writeBack();
}

void MainWindow::setEditorPrompts(EditorPrompts prompts)
{
    m_listPage->setPrompts(prompts);
    m_formPage->setPrompts(std::move(prompts));
}

void MainWindow::importPackage(const QString& path)
{
    if (isVisible()) {
        close_Click();
    }
    if (m_listPage->importPackage(path)) {
        showWithBar(tab_2);
    }
}

// ---- update check and patch start ----

void MainWindow::check_version_Click()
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
        showUserMessage(UserMessage::lookedUp(language::kFetchFailed), this);
        return;
    }
    online_version_->setText(QString::fromStdString(result.offered));
    go_update_->setEnabled(result.newerOffered);
}

void MainWindow::go_update_Click()
{
    openAndHide(QString::fromStdString(downloadPageUrl(HomeSiteBaseUrl(m_values.programFolder).toStdString())));
}

// The patch runs unasked at every start, so it must not be something that any program could have put there: the
// folder and both files must be beyond the reach of everyone but root and the user. Its result is not looked at,
// and a missing patch.exe fails quietly in runAndWait; the start goes on in every case.
bool MainWindow::runPatchIfWaiting()
{
    const std::string folder = m_values.programFolder;
    const std::string marker = folder + kPatchMarker;
    const std::string program = folder + kPatchProgram;
    if (!QFileInfo::exists(QString::fromStdString(marker))) {
        return true;
    }
    const uid_t user = ::getuid();
    std::error_code ignored;
    const bool programThere =
        std::filesystem::symlink_status(program, ignored).type() != std::filesystem::file_type::not_found;
    if (!isChangeableOnlyBy(folder, user) || !isChangeableOnlyBy(marker, user) ||
        (programThere && !isChangeableOnlyBy(program, user))) {
        return false;
    }
    platform::runAndWait(QString::fromStdString(program));
    return true;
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

void MainWindow::showUserMessage(const UserMessage& message, QWidget* owner)
{
    showMessage(owner, QString::fromStdString(messageText(message, m_lang.LanguageFilePath())));
}

QString MainWindow::message(const char* key, const char* builtIn) const
{
    return QString::fromStdString(language::lookupMessage(m_lang.LanguageFilePath(), builtIn, key));
}

} // namespace ts
