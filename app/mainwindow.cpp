#include "app/mainwindow.h"

#include "app/barcontainer.h"
#include "app/builtinsettings.h"
#include "app/clicklabel.h"
#include "app/collapsiblebar.h"
#include "app/datafolder.h"
#include "app/errorreport.h"
#include "app/hotkeyedit.h"
#include "app/messagebox.h"
#include "app/quickguide.h"
#include "app/shortenpath.h"
#include "app/valueslider.h"
#include "catalogue/cataloguefile.h"
#include "catalogue/listchanges.h"
#include "catalogue/plugindirectory.h"
#include "common/commonshortcuts.h"
#include "common/settingsfile.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "language/systemlanguage.h"
#include "platform/hotkeyregistry.h"
#include "platform/tempworkfolder.h"
#include "platform/virtualkeytable.h"
#include "version/fileversion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QTreeWidget>

namespace ts {
namespace {

constexpr const char* kFolderFallbackMessage =
    "Folders in the User-Folder could not be create! Standard-Folder is used!";
constexpr const char* kHotkeyRefused = "Unable to assign hotkey.";
constexpr const char* kShortcutName = "Tapseek";
constexpr const char* kDeveloperSwitch = "/developer";
constexpr int kDataFolderWidth = 400;
constexpr int kCodingColumn = Qt::UserRole + 1;

const char* const kCodingNames[2][3] = {{"ISO 8859-1", "UTF-8", "Ohne"}, {"ISO 8859-1", "UTF-8", "None"}};
// A new engine starts at UTF-8: it loses no character, and nearly every site takes it today. A stored engine
// without a coding still means ISO 8859-1.
constexpr int kNewEngineCoding = 1;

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
    help_3_->setPixmap(
        QPixmap(QStringLiteral(":/artwork/help_1")).scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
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
    encoding->clear();
    for (const char* name : kCodingNames[applied]) {
        encoding->addItem(QString::fromUtf8(name));
    }
    encoding->setCurrentIndex(kNewEngineCoding);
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
    more_search_engine_->setVisible(!home.isEmpty());
    // Without an update page the two update links could only fail; the note says why they are off.
    check_version_->setEnabled(!home.isEmpty());
    go_update_->setVisible(!home.isEmpty());
    update_note_->setText(message(language::kNoUpdatePage.key, language::kNoUpdatePage.builtIn));
    update_note_->setVisible(home.isEmpty());
    search_label_->setVisible(!pluginDirectoryUrl(m_values.programFolder).empty());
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
    help_3_->move(tab_3->panel()->width() - help_3_->width(), 0);
    m_editing = false;
    m_editedTitle.clear();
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
    std_lab_->setText(QString::fromStdString(settings.standardTitle()));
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
