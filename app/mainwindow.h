#pragma once

#include "app/editorservices.h"
#include "app/mainwindowui.h"
#include "app/startvalues.h"
#include "app/toolkittranslation.h"
#include "app/usernotices.h"
#include "language/windowtranslator.h"
#include "platform/platform.h"

#include <QWidget>
#include <memory>
#include <string>

namespace ts {

namespace platform {
class HotkeyRegistry;
} // namespace platform

class CollapsibleBar;
class HotkeyController;
class TrayIcon;

// The main window of the resident program, wired to the notification-area icon and the two hotkeys. Hidden while
// the program waits for hotkeys: showing it releases them, hiding it saves the pages and takes them up again.
class MainWindow final : public QWidget {
public:
    MainWindow(platform::Platform& platform, platform::HotkeyRegistry& hotkeys);
    ~MainWindow() override;

    // The start-up steps that follow the window's creation, in their fixed order; the window stays hidden.
    void runStartSteps(const QStringList& arguments, const QString& executablePath, const std::string& programFolder,
                       const std::string& configHome);
    // A hand-over from a later start: "show", or the path of a package to import.
    void handleInstanceMessage(const QString& text);

    void switchLanguage(int index);
    int currentLanguage() const { return m_currentLanguage; }
    const StartValues& values() const { return m_values; }
    void setEditorPrompts(EditorPrompts prompts);
    // Adds the engine of a plugin package to the catalogue and shows it in the list.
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
    MainWindowUi::Services pageServices();
    void connectTray();
    void connectPages();
    void connectCataloguePages();
    // Keeps the window on the screen: at a large scale it may need less than its design size, scrolling the bars.
    void fitToScreen();
    void showAbout();
    void openManual();
    void openAndHide(const QString& address);
    void hideIfSaved();
    void nameFormBar();
    void applyBuiltinAddresses();
    // The pages' contents from the user's files, and the hotkeys they name.
    void loadPage();
    QString refusalText(KeyCombination combination, const QString& holder) const;
    void saveBeforeQuit();
    void saveOpenWindow();

    platform::Platform& m_platform;
    language::WindowTranslator m_lang;
    ToolkitTranslation m_toolkitTexts;
    StartValues m_values;
    int m_currentLanguage = 0;
    bool m_exiting = false;
    UserNotices m_notices{m_lang, *this};
    std::unique_ptr<HotkeyController> m_hotkeyController;
    MainWindowUi m_ui;
    TrayIcon* m_tray = nullptr;
    QString m_addEngineCaption;
    // Empty while the form adds a new engine.
    QString m_editedTitle;
};

} // namespace ts
