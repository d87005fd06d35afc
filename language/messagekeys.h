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
                "Mit STRG+E suchen Sie sofort mit der Standardsuchmaschine. Tapseek wartet als Symbol im Infobereich; "
                "ein Klick darauf öffnet die Einstellungen, in denen sich die Hotkeys ändern lassen."};
inline constexpr MessageKey kPastedDataInvalid{"MSDLG_13", "Eingefügte Daten fehlerhaft!"};
inline constexpr MessageKey kChooseIcon{"MSDLG_17", "Bitte ein Icon für diese Suchmaschine wählen!"};
inline constexpr MessageKey kPostNotSupported{"MSDLG_18",
                                              "Derzeit werden Plugins mit der Methode \"Post\" nicht unterstüzt!"};
inline constexpr MessageKey kIconWrongType{"MSDLG_20", "Das angegebene Icon ist nicht vom benötigten Typ!"};
inline constexpr MessageKey kFetchFailed{"MSDLG_22", "Daten konnten nicht abgerufen werden!"};
inline constexpr MessageKey kEnterPluginUrl{
    "MSDLG_24", "Bitte die Adresse einer Suchmaschine eingeben: ihre Startseite oder die URL ihrer "
                "OpenSearch-Beschreibung (XML)!"};
inline constexpr MessageKey kHotkeysEqual{"MSDLG_25", "Hotkeys dürfen nicht gleich sein!"};
// Follows the combination as shown ("Strg+C").
inline constexpr MessageKey kCommonHotkey{
    "MSDLG_26", " wird von vielen Programmen verwendet (etwa zum Kopieren oder zum Schließen eines Tabs). Solange "
                "Tapseek die Kombination belegt, wirkt sie dort nicht mehr. In den Einstellungen lässt sich eine "
                "andere wählen."};
inline constexpr MessageKey kUrlWithoutKey{"MSDLG_27",
                                           "Die URL enthält kein [KEY]: Das Symbol dieser Suchmaschine öffnet dann die "
                                           "Seite ohne den Suchtext. Trotzdem speichern?"};
// The picture dialog's filter name; the patterns follow it.
inline constexpr MessageKey kPictureFilter{"MSDLG_28", "Erlaubte Dateiendungen"};
inline constexpr MessageKey kChooseFolder{"MSDLG_29", "Ordner auswählen"};
inline constexpr MessageKey kNoUpdatePage{"MSDLG_30", "In dieser Ausgabe ist keine Update-Seite eingerichtet."};
inline constexpr MessageKey kUrlNotWeb{"MSDLG_31",
                                       "Die URL beginnt nicht mit http:// oder https://: Ein Klick auf das Symbol "
                                       "übergibt sie dann einem anderen Programm als dem Browser. Trotzdem speichern?"};
inline constexpr MessageKey kNoSearchText{"ERR_TEXT_2", "Please select some text first!"};
inline constexpr MessageKey kNoStandardEngine{"ERR_TEXT_3", "Please create only a standard search engine!"};
// The picture's path follows after a blank.
inline constexpr MessageKey kPictureUnreadable{"ERR_TEXT_10", "The picture cannot be read:"};

// Refusals of a package import. Each says that nothing was changed, so that nobody goes looking for half an engine
// in the list.
inline constexpr MessageKey kNotAPackage{"MSDLG_40",
                                         "Diese Datei ist kein Tapseek-Plugin-Paket! Es wurde nichts geändert."};
inline constexpr MessageKey kPackageDamaged{
    "MSDLG_41", "Das Plugin-Paket ist beschädigt und kann nicht gelesen werden! Es wurde nichts geändert."};
inline constexpr MessageKey kPackageLocked{"MSDLG_42",
                                           "Das Plugin-Paket lässt sich nicht öffnen: Es wurde nicht für Tapseek "
                                           "erstellt oder hat ein anderes Passwort. Es wurde nichts geändert."};
inline constexpr MessageKey kPackageTooLarge{"MSDLG_43", "Das Plugin-Paket ist zu groß! Es wurde nichts geändert."};
inline constexpr MessageKey kPackageEntryMissing{
    "MSDLG_44", "Im Plugin-Paket fehlt das Bild oder die Beschreibung der Suchmaschine! Es wurde nichts geändert."};
inline constexpr MessageKey kPackageIncompatible{
    "MSDLG_45", "Dieses Plugin ist nicht mit dieser Version von Tapseek kompatibel! Es wurde nichts geändert."};
inline constexpr MessageKey kPackageNoTitle{"MSDLG_46",
                                            "Das Plugin-Paket nennt keine Suchmaschine! Es wurde nichts geändert."};
// After the engine's title.
inline constexpr MessageKey kPackageBracketTitle{
    "MSDLG_47", ": Ein Titel mit einem der Zeichen \" * / < > ? \\ | ] kann nicht importiert werden! Es wurde nichts "
                "geändert."};
inline constexpr MessageKey kPackageNoPictureName{
    "MSDLG_48", "Das Plugin-Paket nennt keine brauchbare Bilddatei! Es wurde nichts geändert."};
// Creating a package, and the picture of the engine form.
inline constexpr MessageKey kPackagePictureTooLarge{
    "MSDLG_49", "Das Bild der Suchmaschine ist zu groß für ein Plugin-Paket! Es wurde kein Paket erstellt."};
inline constexpr MessageKey kPackageNotCreated{"MSDLG_50", "Das Plugin-Paket konnte nicht erstellt werden!"};
inline constexpr MessageKey kPictureFormatUnsupported{"MSDLG_51",
                                                      "Dieses Datei-Format wird nicht unterstützt! Nur PNG und BMP"};
inline constexpr MessageKey kPictureNotStored{
    "MSDLG_52", "Das Bild kann nicht gespeichert werden! Die Suchmaschine wurde nicht gespeichert."};
// The user's own files and the program folder. Each follows the path it is about.
inline constexpr MessageKey kFileNotWritable{
    "MSDLG_60", ": Diese Datei kann nicht geschrieben werden. Tapseek arbeitet mit dem weiter, was es lesen konnte; "
                "Änderungen gelten nur, bis Tapseek beendet wird."};
inline constexpr MessageKey kNotARegularFile{
    "MSDLG_61",
    ": Das ist keine gewöhnliche Datei. Tapseek liest und schreibt sie nicht und arbeitet ohne ihren Inhalt weiter."};
inline constexpr MessageKey kInstanceFolderNotPrivate{
    "MSDLG_62", ": Dieser Ordner gehört nicht Ihnen allein. Tapseek kann darin nicht sicher feststellen, ob es schon "
                "läuft, und startet deshalb nicht. Bitte lassen Sie den Ordner entfernen."};
inline constexpr MessageKey kInstanceDidNotAnswer{
    "MSDLG_64", "Tapseek läuft bereits, hat aber nicht geantwortet. Falls es nicht mehr reagiert, beenden Sie es "
                "und starten es neu."};
inline constexpr MessageKey kPatchSkipped{
    "MSDLG_63", ": Das wartende Update (patch.exe) wurde nicht gestartet: Dieser Ordner, patch.exe oder data.dat "
                "gehört nicht root oder Ihnen oder kann auch von anderen geändert werden."};

// What a package from another user must carry: a web address of its own, a picture, a title that shows as it is.
inline constexpr MessageKey kPackageUrlRefused{"MSDLG_70",
                                               "Das Plugin-Paket nennt keine Webadresse (http:// oder https://) mit "
                                               "[KEY] für den Suchtext! Es wurde nichts geändert."};
inline constexpr MessageKey kPackagePictureUnusable{
    "MSDLG_71", "Das Bild im Plugin-Paket ist kein brauchbares Bild (PNG, BMP, ICO, GIF oder JPEG, höchstens 512 x 512 "
                "Punkte)! Es wurde nichts geändert."};
inline constexpr MessageKey kPackageHiddenCharacters{
    "MSDLG_72", "Der Titel im Plugin-Paket enthält Steuerzeichen oder unsichtbare Zeichen! Es wurde nichts geändert."};
// The marked text goes to the browser only as a web or mail address, and only as long as it can be handed over.
inline constexpr MessageKey kNotAnAddress{"ERR_TEXT_20",
                                          "This text is not an address that Tapseek opens. Only http, https, ftp and "
                                          "mailto addresses and host names such as example.org are opened."};
inline constexpr MessageKey kSearchTextCut{
    "ERR_TEXT_21", "The search text is longer than 8000 characters; only its first 8000 characters are searched."};
inline constexpr MessageKey kOpenNotWeb{
    "ERR_TEXT_24", "This engine's address does not begin with http:// or https://, so it would be handed to another "
                   "program than the browser. Open it anyway?"};
inline constexpr MessageKey kOpenerFailed{
    "ERR_TEXT_22", "The address could not be handed to the browser: xdg-open could not be started."};
// The same on Windows, where the shell opens addresses with the program set for them.
inline constexpr MessageKey kShellOpenFailed{
    "ERR_TEXT_23", "The address could not be handed to the browser: Windows found no program set to open it."};

// Engines from the web and from the user's browsers.
inline constexpr MessageKey kNoSearchDescriptionOnPage{
    "MSDLG_80", "Diese Seite nennt keine OpenSearch-Beschreibung einer Suchmaschine!"};
inline constexpr MessageKey kPickSearchDescription{"MSDLG_81",
                                                   "Diese Seite bietet mehrere Suchmaschinen an. Bitte eine wählen:"};
inline constexpr MessageKey kNoBrowserProfiles{
    "MSDLG_82", "Es wurde kein Profil von Firefox, Chromium, Chrome oder Brave gefunden."};
inline constexpr MessageKey kNoBrowserEngines{
    "MSDLG_83", "In den gefundenen Browser-Profilen steht keine Suchmaschine, die sich übernehmen lässt."};
inline constexpr MessageKey kPickBrowserEngines{"MSDLG_84",
                                                "Bitte die Suchmaschinen ankreuzen, die hinzugefügt werden sollen:"};
// Why a description could not be fetched.
inline constexpr MessageKey kFetchNotFound{"MSDLG_85",
                                           "Unter dieser Adresse gibt es nichts (der Server meldet: nicht gefunden)!"};
inline constexpr MessageKey kFetchNoAnswer{"MSDLG_86", "Unter dieser Adresse antwortet kein Server!"};
inline constexpr MessageKey kFetchTooLarge{"MSDLG_87", "Die Daten sind größer als 1 MiB und werden nicht geladen!"};
inline constexpr MessageKey kFetchedOverHttp{
    "MSDLG_88", "Über https war die Adresse nicht erreichbar; sie wurde unverschlüsselt über http abgerufen."};

// Where the hotkeys live on a Wayland session; the settings page shows the lines or commands after the text.
inline constexpr MessageKey kSwayBindings{
    "MSDLG_90", "Hotkeys als sway-Tastenkürzel bis zum Neustart von sway; zum Behalten in ~/.config/sway/config:"};
inline constexpr MessageKey kGnomeBindings{"MSDLG_91", "Die Hotkeys sind eigene Tastenkürzel von GNOME („Tapseek …“ "
                                                       "unter Einstellungen › Tastatur), solange Tapseek läuft."};
inline constexpr MessageKey kKdeBindings{"MSDLG_92",
                                         "Die Hotkeys sind globale Kurzbefehle von KDE (Systemeinstellungen › "
                                         "Kurzbefehle › Tapseek), solange Tapseek läuft."};
inline constexpr MessageKey kManualBindings{"MSDLG_93", "Tapseek kann hier keine Hotkeys anlegen. Bitte diese Befehle "
                                                        "in den Tastatureinstellungen des Desktops auf Tasten legen:"};
// sway cannot run a program whose path holds a line break or other control character, or bytes that are not UTF-8.
inline constexpr MessageKey kSwayPathUnbindable{
    "MSDLG_94", "Der Pfad von Tapseek enthält Zeichen, die sway nicht weitergeben kann (Zeilenumbruch oder andere "
                "Steuerzeichen, oder Bytes, die kein UTF-8 sind); deshalb sind keine Hotkeys angelegt. Bitte den "
                "Ordner umbenennen oder Tapseek in einen Ordner mit einfachem Namen verschieben und neu starten."};

// The main window tells what is missing and why something is off.
inline constexpr MessageKey kTitleMissing{"MSDLG_100", "Nicht alle Felder ausgefüllt: Bitte einen Titel eingeben!"};
inline constexpr MessageKey kUrlMissing{"MSDLG_101", "Nicht alle Felder ausgefüllt: Bitte die URL eingeben!"};
inline constexpr MessageKey kPictureFileGone{
    "MSDLG_102", "Die gewählte Bilddatei ist nicht mehr vorhanden! Bitte ein anderes Bild wählen."};
// Follows the refusal of two equal hotkeys; the two stored hotkeys are listed after it.
inline constexpr MessageKey kStoredHotkeysInForce{
    "MSDLG_103", "Bis zwei verschiedene gewählt sind, bleiben die gespeicherten Hotkeys in Kraft:"};
// A hotkey field that Backspace or Delete emptied.
inline constexpr MessageKey kHotkeyOff{"MSDLG_104", "aus"};
inline constexpr MessageKey kOpacityNeedsCompositing{
    "MSDLG_105", "Transparenz braucht einen Fenstermanager mit Compositing (Compositor); dieser Desktop hat keinen."};
// The engine's title follows after a blank.
inline constexpr MessageKey kEditingEngine{"MSDLG_106", "Suchmaschine bearbeiten:"};
// "Bild wählen" takes what a plugin package may carry.
inline constexpr MessageKey kChosenPictureUnsupported{
    "MSDLG_107", "Dieses Datei-Format wird nicht unterstützt! Nur PNG, BMP, ICO, GIF und JPEG"};
// Windows reads AltGr as Ctrl+Alt: the combination (with the character after it) is named first.
inline constexpr MessageKey kHotkeyTypesCharacter{
    "MSDLG_108", " tippt mit Ihrer Tastaturbelegung ein Zeichen (AltGr kommt bei Windows als Strg+Alt an). Solange "
                 "Tapseek die Kombination belegt, lässt sich das Zeichen nicht mehr tippen. In den Einstellungen "
                 "lässt sich eine andere wählen."};

// Between the keyword before it and the title of the engine that holds it, after a blank.
inline constexpr MessageKey kKeywordTaken{"MSDLG_110", " ist schon das Stichwort einer anderen Suchmaschine:"};
// A group of more engines than this at once asks first; the number of engines stands before it.
inline constexpr MessageKey kGroupOpensMany{"MSDLG_111",
                                            " Suchmaschinen auf einmal öffnen? Jede öffnet ein eigenes Browserfenster "
                                            "oder einen eigenen Tab."};

// The group editor: its caption, commands and labels.
inline constexpr MessageKey kGroupsCaption{"MSDLG_112", "Gruppen von Suchmaschinen"};
inline constexpr MessageKey kNewGroup{"MSDLG_113", "Neue Gruppe"};
inline constexpr MessageKey kDeleteGroup{"MSDLG_114", "Gruppe löschen"};
inline constexpr MessageKey kGroupUp{"MSDLG_115", "Nach oben"};
inline constexpr MessageKey kGroupDown{"MSDLG_116", "Nach unten"};
inline constexpr MessageKey kGroupName{"MSDLG_117", "Name:"};
inline constexpr MessageKey kGroupKeywords{"MSDLG_118", "Stichwörter:"};
inline constexpr MessageKey kGroupMembers{"MSDLG_119",
                                          "Suchmaschinen der Gruppe (Klick oder Return öffnet alle auf einmal):"};
// Desktops where the hotkeys are bindings of the desktop. A refused hotkey: its combination follows, then, where
// the desktop names it, the second text and the binding that holds it.
inline constexpr MessageKey kHotkeyRefusedNamed{"MSDLG_120", "Der Hotkey kann nicht zugewiesen werden:"};
inline constexpr MessageKey kHotkeyHolder{"MSDLG_121", "Er ist schon belegt durch:"};
inline constexpr MessageKey kDesktopHoldsKeys{
    "MSDLG_122", "Eine Tastenkombination, die der Desktop selbst belegt, lässt sich hier nicht eingeben: der Desktop "
                 "fängt sie vorher ab."};
// wl-paste reads the text marked in Wayland programs on sway and KDE.
inline constexpr MessageKey kSelectionProgramMissing{
    "MSDLG_123", "Das Programm wl-paste fehlt (Debian-Paket wl-clipboard): ohne es kann Tapseek in Wayland-Programmen "
                 "markierten Text nicht lesen."};
inline constexpr MessageKey kMarkedTextUnreadable{
    "MSDLG_124", "Der markierte Text konnte nicht gelesen werden: das Programm wl-paste fehlt (Debian-Paket "
                 "wl-clipboard)."};

inline constexpr std::array kAllMessageKeys{
    kPackageImported,
    kAlreadyPresent,
    kNoEntrySelected,
    kFieldsMissing,
    kServiceIconMissing,
    kPackageCreated,
    kQuickGuideTitle,
    kQuickGuideHide,
    kQuickGuideText,
    kPastedDataInvalid,
    kChooseIcon,
    kPostNotSupported,
    kIconWrongType,
    kFetchFailed,
    kEnterPluginUrl,
    kHotkeysEqual,
    kCommonHotkey,
    kUrlWithoutKey,
    kPictureFilter,
    kChooseFolder,
    kNoUpdatePage,
    kUrlNotWeb,
    kNoSearchText,
    kNoStandardEngine,
    kPictureUnreadable,
    kNotAPackage,
    kPackageDamaged,
    kPackageLocked,
    kPackageTooLarge,
    kPackageEntryMissing,
    kPackageIncompatible,
    kPackageNoTitle,
    kPackageBracketTitle,
    kPackageNoPictureName,
    kPackagePictureTooLarge,
    kPackageNotCreated,
    kPictureFormatUnsupported,
    kPictureNotStored,
    kFileNotWritable,
    kNotARegularFile,
    kInstanceFolderNotPrivate,
    kInstanceDidNotAnswer,
    kPatchSkipped,
    kPackageUrlRefused,
    kPackagePictureUnusable,
    kPackageHiddenCharacters,
    kNotAnAddress,
    kSearchTextCut,
    kOpenerFailed,
    kOpenNotWeb,
    kShellOpenFailed,
    kNoSearchDescriptionOnPage,
    kPickSearchDescription,
    kNoBrowserProfiles,
    kNoBrowserEngines,
    kPickBrowserEngines,
    kFetchNotFound,
    kFetchNoAnswer,
    kFetchTooLarge,
    kFetchedOverHttp,
    kSwayBindings,
    kGnomeBindings,
    kKdeBindings,
    kManualBindings,
    kSwayPathUnbindable,
    kTitleMissing,
    kUrlMissing,
    kPictureFileGone,
    kStoredHotkeysInForce,
    kHotkeyOff,
    kOpacityNeedsCompositing,
    kEditingEngine,
    kChosenPictureUnsupported,
    kKeywordTaken,
    kGroupOpensMany,
    kGroupsCaption,
    kNewGroup,
    kDeleteGroup,
    kGroupUp,
    kGroupDown,
    kGroupName,
    kGroupKeywords,
    kGroupMembers,
    kHotkeyRefusedNamed,
    kHotkeyHolder,
    kDesktopHoldsKeys,
    kSelectionProgramMissing,
    kMarkedTextUnreadable,
    kHotkeyTypesCharacter,
};

} // namespace ts::language
