#pragma once

#include "app/startvalues.h"
#include "catalogue/usermessage.h"
#include "common/shortcuttext.h"

#include <QFrame>
#include <functional>

class QCheckBox;
class QLabel;

namespace ts {

namespace platform {
class DesktopBindings;
struct Platform;
} // namespace platform

class ClickLabel;
class HotkeyEdit;
class ValueSlider;

// The settings bar's page: the two hotkeys, icons per row, opacity, start with the system, the editor tick,
// the language flags, the version and update links, and the data folder; on a Wayland session, where the
// hotkeys' bindings live.
class SettingsPage final : public QFrame {
    Q_OBJECT

public:
    struct HotkeyPair {
        KeyCombination quick = 0;
        KeyCombination standard = 0;
    };
    // What the page asks of its window: a write that may fail (false when it did, already told), a message
    // in the window's language, and the settings bar opened at once.
    struct WindowServices {
        std::function<bool(const std::function<void()>&)> writeOrTell;
        std::function<void(const UserMessage&)> tell;
        std::function<void()> reveal;
    };

    SettingsPage(const StartValues& values, platform::Platform& platform, WindowServices services);

    void load();
    // Two equal hotkeys (other than both off) cannot be saved.
    bool hotkeysAcceptable() const;
    // Opens the page at the hotkey field and says why it cannot be saved and which hotkeys stay in force.
    void tellHotkeyRefusal();
    // Refuses two equal hotkeys and then saves nothing; the refusal is told only when asked for.
    bool save(bool reportRefusal);
    HotkeyPair chosenHotkeys() const;
    HotkeyPair storedHotkeys() const;
    // Names a newly chosen combination that programs use for themselves.
    void warnOfCommonHotkeys(HotkeyPair before, int languageIndex) const;

    void setLanguage(int languageIndex);
    void setPictures(const QPixmap& logo);
    void showVersion(const QString& version);
    void showDataFolder();
    void showOfferedVersion(const QString& offered, bool newer);
    // Without a home site the logo links nowhere and the update links are off; the note says why.
    void applyHomeSite(bool available, const QString& noUpdatePageNote);
    // None on an X11 session, where the page says nothing of bindings.
    void showDesktopBindings(const platform::DesktopBindings* bindings);

signals:
    void languageWanted(int languageIndex);
    void homeSiteWanted();
    void dataFolderWanted();
    void updateCheckWanted();
    void updateWanted();

private:
    QLayout* buildHeader();
    QLayout* buildVersionBlock();
    QLayout* buildHotkeysAndSliders();
    QLayout* buildDataFolderLine();
    void warnOfCommonHotkey(KeyCombination chosen, KeyCombination before, int languageIndex) const;
    void updateBindingsNote();
    void explainOpacity();
    QString shownHotkey(KeyCombination combination) const;
    // A text of the message table in the page's language.
    QString message(const language::MessageKey& key) const;

    const StartValues& m_values;
    platform::Platform& m_platform;
    WindowServices m_services;
    ClickLabel* m_logo = nullptr;
    ClickLabel* m_germanFlag = nullptr;
    ClickLabel* m_englishFlag = nullptr;
    QLabel* m_thisVersion = nullptr;
    QLabel* m_onlineVersion = nullptr;
    ClickLabel* m_checkVersion = nullptr;
    ClickLabel* m_goUpdate = nullptr;
    QLabel* m_updateNote = nullptr;
    QCheckBox* m_startWithSystem = nullptr;
    QCheckBox* m_showEditor = nullptr;
    QLabel* m_quickHotkeyLabel = nullptr;
    QLabel* m_standardHotkeyLabel = nullptr;
    HotkeyEdit* m_quickHotkey = nullptr;
    HotkeyEdit* m_standardHotkey = nullptr;
    ValueSlider* m_iconsPerRow = nullptr;
    ValueSlider* m_opacity = nullptr;
    ClickLabel* m_dataFolder = nullptr;
    QLabel* m_bindingsNote = nullptr;
    const platform::DesktopBindings* m_bindings = nullptr;
    int m_languageIndex = 0;
};

} // namespace ts
