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
} // namespace window

namespace settings {
inline constexpr const char* kPage = "tab_1_frame";
inline constexpr const char* kLogo = "logo_1_";
inline constexpr const char* kLanguageLabel = "label_1_";
inline constexpr const char* kGermanFlag = "de_lang";
inline constexpr const char* kEnglishFlag = "en_lang";
inline constexpr const char* kThisVersionLabel = "label_2_";
inline constexpr const char* kThisVersion = "this_version_";
inline constexpr const char* kOnlineVersionLabel = "label_3_";
inline constexpr const char* kOnlineVersion = "online_version_";
inline constexpr const char* kCheckVersion = "check_version_";
inline constexpr const char* kGoUpdate = "go_update_";
inline constexpr const char* kUpdateNote = "update_note_";
inline constexpr const char* kStartWithSystem = "TS_on_start_";
inline constexpr const char* kShowEditor = "ts_edit_show_";
inline constexpr const char* kQuickHotkeyLabel = "label_4";
inline constexpr const char* kQuickHotkey = "hot_oha_hot";
inline constexpr const char* kStandardHotkeyLabel = "Label2";
inline constexpr const char* kStandardHotkey = "hot_oha_hot_std";
inline constexpr const char* kIconsPerRowLabel = "label_5";
inline constexpr const char* kIconsPerRow = "max_ico_";
inline constexpr const char* kOpacityLabel = "label_6";
inline constexpr const char* kOpacity = "OPACITY_";
inline constexpr const char* kDataFolderLabel = "df_lab";
inline constexpr const char* kDataFolder = "datafolder_";
} // namespace settings

namespace about {
inline constexpr const char* kPage = "tab_5_frame";
inline constexpr const char* kLogo = "logo_2_";
inline constexpr const char* kVersion = "about_version_";
inline constexpr const char* kAuthorLabel = "author_lab";
inline constexpr const char* kAuthor = "author_1";
inline constexpr const char* kLicense = "license_";
inline constexpr const char* kSource = "source_";
inline constexpr const char* kIssues = "issues_";
inline constexpr const char* kInfoLabel = "Label21";
inline constexpr const char* kInfo = "Label22";
} // namespace about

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
