#pragma once

#include "app/apphotkey.h"
#include "app/editorservices.h"
#include "app/fileproblemreport.h"
#include "app/quicksearchcaller.h"
#include "app/toolkittranslation.h"
#include "catalogue/usermessage.h"
#include "language/windowtranslator.h"
#include "platform/platform.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QMenu;
class QSystemTrayIcon;

namespace ts {

namespace platform {
class HotkeyRegistry;
} // namespace platform

class BarContainer;
class ClickLabel;
class CollapsibleBar;
class EngineFormPage;
class EngineListPage;
class HotkeyEdit;
class ValueSlider;

// What start-up decided before the main window took over.
struct StartValues {
    std::string programFolder; // ends with "/"
    std::string dataFolder;    // ends with "/"
    std::string picturesFolder;
    QString executablePath;
    QString firstArgument;
};

// The main window of the resident program: four bars (settings, catalogue list, engine form, about), the
// notification-area icon with its menu and the two hotkeys. Hidden while the program waits for hotkeys.
class MainWindow final : public QWidget {
public:
    using PackageImporter = std::function<void(const QString& path)>;

    MainWindow(platform::Platform& platform, platform::HotkeyRegistry& hotkeys);
    ~MainWindow() override;

    // The start-up steps that follow the window's creation, in their fixed order; the window stays hidden.
    void runStartSteps(const QStringList& arguments, const QString& executablePath, const std::string& programFolder,
                       const std::string& configHome);
    // A hand-over from a later start: "show", or the path of a package to import.
    void InstanceMessage(const QString& text);

    void SwitchLanguage(int index);
    int CurrentLanguage() const { return m_currentLanguage; }
    bool DeveloperMode() const { return m_developerMode; }
    const StartValues& values() const { return m_values; }
    void setPackageImporter(PackageImporter importer) { m_packageImporter = std::move(importer); }
    void setEditorPrompts(EditorPrompts prompts);
    // Adds the engine of a plugin package to the catalogue; the default package importer.
    void importPackage(const QString& path);

    // Show the window and open one of its bars.
    void showWithBar(CollapsibleBar* bar);
    void showSettings();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building (mainwindow_layout.cpp).
    void buildWindow();
    QWidget* buildSettingsPage();
    void buildCataloguePages();
    QWidget* buildAboutPage();
    QWidget* buildBottomStrip();
    void buildTray();
    QLabel* label(QWidget* parent, const QString& name, const QString& caption, int x, int y);

    // Event handlers, named after the control and the event.
    void TrayICOClick();
    void Einstellungen1Click();
    void About1Click();
    void Beenden1Click();
    void saveBeforeQuit();
    void saveOpenWindow();
    void warnOfCommonHotkey(KeyCombination chosen, KeyCombination before);
    void applyBuiltinAddresses();
    void MoreTools1Click();
    void German1Click();
    void English1Click();
    void close_Click();
    void Hilfeaufrufen1Click();
    void logo_1_Click();
    void datafolder_Click();
    void FormShow();
    void FormHide();
    void APP_HotHotKey();
    void APP_Hot_STD_HotKey();
    void HotKeyRegisterFailed();
    void onHotkeyPress(KeyCombination combination);
    void quickSearch(std::int32_t mode);

    // Start-up pieces.
    void decideDataFolder(const std::string& configHome);
    void showDataFolder();
    void loadPictures();
    void activateHotkeys();
    void checkDataFiles();
    bool writeOrTell(const std::function<void()>& write);
    void tellFileProblem(const std::optional<UserMessage>& message);

    // The settings page and the catalogue list.
    void loadPage();
    void loadSettingsPage();
    bool saveSettingsPage(bool reportRefusal);
    void LoadList();
    void WriteBackList();

    // The list and form bars and what they ask of the window.
    EditorServices editorServices();
    void connectCataloguePages();

    void check_version_Click();
    void go_update_Click();
    // False when a waiting patch was passed over because others could have put it there.
    bool runPatchIfWaiting();
    void showUserMessage(const UserMessage& message, QWidget* owner);

    void openAddress(const QString& address);
    void openAndHide(const QString& address);
    QString message(const char* key, const char* builtIn) const;

    platform::Platform& m_platform;
    platform::HotkeyRegistry& m_hotkeys;
    language::WindowTranslator m_lang;
    ToolkitTranslation m_toolkitTexts;
    StartValues m_values;
    int m_currentLanguage = 0;
    bool m_developerMode = false;
    bool m_exiting = false;
    PackageImporter m_packageImporter;
    FileProblemReport m_fileProblems;
    QuickSearchCaller m_caller;
    std::unique_ptr<AppHotkey> APP_Hot;
    std::unique_ptr<AppHotkey> APP_Hot_STD_;

    BarContainer* tab_container = nullptr;
    CollapsibleBar* tab_1 = nullptr;
    CollapsibleBar* tab_2 = nullptr;
    CollapsibleBar* tab_3 = nullptr;
    CollapsibleBar* Tab_5 = nullptr;

    ClickLabel* logo_1_ = nullptr;
    ClickLabel* de_lang = nullptr;
    ClickLabel* en_lang = nullptr;
    QLabel* this_version_ = nullptr;
    QLabel* online_version_ = nullptr;
    ClickLabel* check_version_ = nullptr;
    ClickLabel* go_update_ = nullptr;
    QLabel* update_note_ = nullptr;
    QCheckBox* TS_on_start_ = nullptr;
    QCheckBox* ts_edit_show_ = nullptr;
    HotkeyEdit* hot_oha_hot = nullptr;
    HotkeyEdit* hot_oha_hot_std = nullptr;
    ValueSlider* max_ico_ = nullptr;
    ValueSlider* OPACITY_ = nullptr;
    ClickLabel* datafolder_ = nullptr;

    EngineListPage* m_listPage = nullptr;
    EngineFormPage* m_formPage = nullptr;

    ClickLabel* logo_2_ = nullptr;
    QLabel* about_version_ = nullptr;
    ClickLabel* source_ = nullptr;
    ClickLabel* issues_ = nullptr;

    QSystemTrayIcon* TrayICO = nullptr;
    QMenu* TNA_MENU = nullptr;
};

} // namespace ts
