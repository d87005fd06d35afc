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
};

} // namespace ts
