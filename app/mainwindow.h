#pragma once

#include "app/editorservices.h"
#include "app/startvalues.h"
#include "app/toolkittranslation.h"
#include "app/usernotices.h"
#include "catalogue/usermessage.h"
#include "language/windowtranslator.h"
#include "platform/platform.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace ts {

namespace platform {
class HotkeyRegistry;
} // namespace platform

class AboutPage;
class BarContainer;
class ClickLabel;
class CollapsibleBar;
class EngineFormPage;
class EngineListPage;
class HotkeyController;
class SettingsPage;
class TrayIcon;

// The main window of the resident program: four bars (settings, catalogue list, engine form, about) over a strip
// with Close and Help, wired to the notification-area icon and the two hotkeys. Hidden while the program waits
// for hotkeys.
class MainWindow final : public QWidget {
public:
    using PackageImporter = std::function<void(const QString& path)>;

    MainWindow(platform::Platform& platform, platform::HotkeyRegistry& hotkeys);
    ~MainWindow() override;

    // The start-up steps that follow the window's creation, in their fixed order; the window stays hidden.
    void runStartSteps(const QStringList& arguments, const QString& executablePath, const std::string& programFolder,
                       const std::string& configHome);
    // A hand-over from a later start: "show", or the path of a package to import.
    void handleInstanceMessage(const QString& text);

    void switchLanguage(int index);
    int currentLanguage() const { return m_currentLanguage; }
    bool developerMode() const { return m_developerMode; }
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
    // Building.
    void buildWindow();
    void buildBars();
    QWidget* buildBottomStrip();
    void connectTray();
    void connectPages();
    // Keeps the window on the screen: at a large scale it may need less than its design size, scrolling the bars.
    void fitToScreen();
    void buildCataloguePages();

    void showAbout();
    void openManual();
    void quit();
    void saveBeforeQuit();
    void saveOpenWindow();
    void applyBuiltinAddresses();
    void onShown();
    void onHidden();

    // Start-up pieces.
    void decideDataFolder(const std::string& configHome);
    void loadPictures();
    void checkDataFiles();

    // The pages' contents and the catalogue list.
    void loadPage();

    // The list and form bars and what they ask of the window.
    EditorServices editorServices();
    void connectCataloguePages();

    void checkForUpdate();
    void openUpdatePage();

    void openAddress(const QString& address);
    void openAndHide(const QString& address);

    platform::Platform& m_platform;
    language::WindowTranslator m_lang;
    ToolkitTranslation m_toolkitTexts;
    StartValues m_values;
    int m_currentLanguage = 0;
    bool m_developerMode = false;
    bool m_exiting = false;
    PackageImporter m_packageImporter;
    UserNotices m_notices{m_lang, *this};
    std::unique_ptr<HotkeyController> m_hotkeyController;

    QScrollArea* m_scrollArea = nullptr;
    BarContainer* m_bars = nullptr;
    CollapsibleBar* m_settingsBar = nullptr;
    CollapsibleBar* tab_2 = nullptr;
    CollapsibleBar* tab_3 = nullptr;
    CollapsibleBar* m_aboutBar = nullptr;
    SettingsPage* m_settingsPage = nullptr;
    AboutPage* m_aboutPage = nullptr;
    QWidget* m_bottomStrip = nullptr;
    TrayIcon* m_tray = nullptr;

    EngineListPage* m_listPage = nullptr;
    EngineFormPage* m_formPage = nullptr;
};

} // namespace ts
