#pragma once

#include <QString>

// The object names of the popup's components. Language files (section ts_form) and the tests reach the
// components by these names, so they stay exactly as they are whatever the C++ names become.
namespace ts::quicksearch::names {

inline constexpr const char* kPopup = "ts_form";
inline constexpr const char* kFrame = "sys_frame";
inline constexpr const char* kHoverFrame = "rahmen";
inline constexpr const char* kFocusFrame = "focus_frame";
inline constexpr const char* kTitle = "title_";
// Beside the title, the digit that opens the icon under the pointer.
inline constexpr const char* kDigitHint = "digit_hint";
inline constexpr const char* kCloseButton = "close_";
inline constexpr const char* kOptionsButton = "extp_";
inline constexpr const char* kEditButton = "edit_";
inline constexpr const char* kTitleLine = "linie_";
inline constexpr const char* kButtonLine = "linie_2";
inline constexpr const char* kSearchField = "search_key";

inline constexpr const char* kOptionsPanel = "config_frame";
inline constexpr const char* kOptionsCaption = "lab_7";
inline constexpr const char* kGoogleCaption = "lab_1";
inline constexpr const char* kMsnCaption = "lab_2";
inline constexpr const char* kYahooCaption = "lab_3";
inline constexpr const char* kOtherEnginesCaption = "lab_5";
inline constexpr const char* kGoogleList = "google_";
inline constexpr const char* kMsnList = "msn_";
inline constexpr const char* kYahooList = "yahoo_";
inline constexpr const char* kQuoteBox = "andere_1_";
inline constexpr const char* kHelpButton = "help_";
inline constexpr const char* kApplyButton = "save_2_";

inline constexpr const char* kUndo = "undo_";
inline constexpr const char* kRedo = "redo_";
inline constexpr const char* kCut = "cut_";
inline constexpr const char* kCopy = "copy_";
inline constexpr const char* kPaste = "paste_";
inline constexpr const char* kDelete = "delete_";
inline constexpr const char* kSelectAll = "select_all_";

// The icon of the engine shown in place `index` (from 0): IMG_1, IMG_2, ...
inline QString engineIcon(int index)
{
    return QString::fromUtf8("IMG_") + QString::number(index + 1);
}

inline QString name(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace ts::quicksearch::names
