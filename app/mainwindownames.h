#pragma once

// The object names of the main window's components. Language files address every text by "name.property", and
// the developer switch writes them out, so these strings are stored names: they stay exactly as they are, while
// the C++ side uses the constants.
namespace ts::names {

namespace window {
inline constexpr const char* kWindow = "main_form";
inline constexpr const char* kBarContainer = "tab_container";
inline constexpr const char* kSettingsBar = "tab_1";
inline constexpr const char* kListBar = "tab_2";
inline constexpr const char* kFormBar = "tab_3";
inline constexpr const char* kAboutBar = "Tab_5";
inline constexpr const char* kBottomStrip = "bg_panel";
inline constexpr const char* kCloseButton = "close_";
inline constexpr const char* kHelpButton = "help_";
// Shown only where there is no notification-area icon, whose menu otherwise ends the program.
inline constexpr const char* kQuitButton = "quit_";
} // namespace window

namespace tray {
inline constexpr const char* kIcon = "TrayICO";
inline constexpr const char* kMenu = "TNA_MENU";
inline constexpr const char* kQuit = "Beenden1";
inline constexpr const char* kFirstSeparator = "N1";
inline constexpr const char* kAbout = "About1";
inline constexpr const char* kMoreTools = "MoreTools1";
inline constexpr const char* kHelp = "Hilfeaufrufen1";
inline constexpr const char* kSecondSeparator = "N2";
inline constexpr const char* kLanguageMenu = "LanguageSprache1";
inline constexpr const char* kGerman = "German1";
inline constexpr const char* kEnglish = "English1";
inline constexpr const char* kSettings = "Einstellungen1";
} // namespace tray

} // namespace ts::names
