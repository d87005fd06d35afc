#pragma once

#include <QSystemTrayIcon>

class QAction;
class QMenu;

namespace ts {

// The icon in the notification area and its menu. A left click asks for the settings; the menu's entries
// are passed on as signals, the window decides what they do.
class TrayIcon final : public QSystemTrayIcon {
    Q_OBJECT

public:
    // The menu belongs to the window, so the window's language file reaches its entries.
    explicit TrayIcon(QWidget* window);

    static QIcon programIcon();
    void setMoreToolsVisible(bool visible);
    // Marks the language the program speaks (0 German, 1 English) in the language menu.
    void showLanguage(int languageIndex);

signals:
    void settingsWanted();
    void aboutWanted();
    void quitWanted();
    void moreToolsWanted();
    void helpWanted();
    // 0 German, 1 English.
    void languageWanted(int languageIndex);

private:
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption);

    QMenu* m_menu;
    QAction* m_moreTools = nullptr;
    QAction* m_german = nullptr;
    QAction* m_english = nullptr;
};

} // namespace ts
