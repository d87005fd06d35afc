#pragma once

#include <array>

// Every message key the system looks up, with the built-in text shown when the language file has no usable
// entry. The program's texts are German, the library's (ERR_TEXT_) English. Texts that follow an engine's
// title begin with a blank because the caller joins them without a separator.
namespace ts::language {

struct MessageKey {
    const char* key;
    const char* builtIn;
};

inline constexpr MessageKey kPackageImported{"MSDLG_0", " wurde erfolgreich importiert!"};
inline constexpr MessageKey kAlreadyPresent{"MSDLG_1", " schon vorhanden!"};
inline constexpr MessageKey kNoEntrySelected{"MSDLG_3", "Kein Eintrag gewählt!"};
inline constexpr MessageKey kFieldsMissing{"MSDLG_4", "Nicht alle Felder ausgefüllt!"};
inline constexpr MessageKey kServiceIconMissing{"MSDLG_5", "Service-Icon nicht gefunden. Abbruch!"};
inline constexpr MessageKey kPackageCreated{"MSDLG_6", "Paket erfolgreich erstellt!"};
inline constexpr MessageKey kQuickGuideTitle{"MSDLG_10", "Tapseek Kurzanleitung:"};
inline constexpr MessageKey kQuickGuideHide{"MSDLG_11", "Diese Nachricht nicht wieder anzeigen!"};
// Bare CR characters: the quick guide shows them as line breaks.
inline constexpr MessageKey kQuickGuideText{
    "MSDLG_12", "Markieren Sie ein Wort in einem Text und drücken die Tastenkombination STRG+W. \r"
                "Dann wählen Sie nur noch die gewünschte Suchmaschine aus. Das war es!\r\r"
                "Der HotKey lässt sich über die Programmeinstellungen ändern."};
inline constexpr MessageKey kPastedDataInvalid{"MSDLG_13", "Eingefügte Daten fehlerhaft!"};
inline constexpr MessageKey kChooseIcon{"MSDLG_17", "Bitte ein Icon für diese Suchmaschine wählen!"};
inline constexpr MessageKey kPostNotSupported{"MSDLG_18",
                                              "Derzeit werden Plugins mit der Methode \"Post\" nicht unterstüzt!"};
inline constexpr MessageKey kIconWrongType{"MSDLG_20", "Das angegebene Icon ist nicht vom benötigten Typ!"};
inline constexpr MessageKey kFetchFailed{"MSDLG_22", "Daten konnten nicht abgerufen werden!"};
inline constexpr MessageKey kEnterPluginUrl{"MSDLG_24", "Bitte URL zum XML-SourceCode des Plugins eingeben!"};
inline constexpr MessageKey kHotkeysEqual{"MSDLG_25", "Hotkeys dürfen nicht gleich sein!"};
inline constexpr MessageKey kNoSearchText{"ERR_TEXT_2", "Please select some text first!"};
inline constexpr MessageKey kNoStandardEngine{"ERR_TEXT_3", "Please create only a standard search engine!"};
// The picture's path follows after a blank.
inline constexpr MessageKey kPictureUnreadable{"ERR_TEXT_10", "The picture cannot be read:"};

inline constexpr std::array<MessageKey, 19> kAllMessageKeys{
    kPackageImported, kAlreadyPresent,   kNoEntrySelected,  kFieldsMissing,     kServiceIconMissing,
    kPackageCreated,  kQuickGuideTitle,  kQuickGuideHide,   kQuickGuideText,    kPastedDataInvalid,
    kChooseIcon,      kPostNotSupported, kIconWrongType,    kFetchFailed,       kEnterPluginUrl,
    kHotkeysEqual,    kNoSearchText,     kNoStandardEngine, kPictureUnreadable,
};

} // namespace ts::language
