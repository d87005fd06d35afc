/*
 * Builds the settings page in code and moves its values between the widgets and the settings file.
 * The constructor lays the widgets out without stored values; load() fills them in, and save()
 * writes them back after checking that the two hotkeys differ, then brings the autostart entry in
 * line with its tick box. Clicks on the flags, links and data folder leave the page as signals.
 * Messages are looked up through m_languageIndex, and the stored hotkeys are read from the file
 * anew whenever they are needed, so they can differ from what the fields show.
 */
#include "app/settingspage.h"

#include "app/builtinsettings.h"
#include "app/hotkeyedit.h"
#include "app/pagestyle.h"
#include "app/shortenpath.h"
#include "app/shownpath.h"
#include "app/valueslider.h"
#include "common/commonshortcuts.h"
#include "common/settingsfile.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "platform/autostart.h"
#include "platform/desktopbindings.h"
#include "platform/platform.h"
#include "platform/typedcharacter.h"
#include "platform/virtualkeytable.h"
#include "widgets/clicklabel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ts {
namespace {

constexpr DesignControl kPage{"tab_1_frame", ""};
constexpr DesignControl kLogo{"logo_1_", ""};
constexpr DesignControl kLanguageLabel{"label_1_", "Sprache:"};
constexpr DesignControl kGermanFlag{"de_lang", ""};
constexpr DesignControl kEnglishFlag{"en_lang", ""};
constexpr DesignControl kThisVersionLabel{"label_2_", "Diese Version:"};
constexpr DesignControl kThisVersion{"this_version_", "0.0.0.0"};
constexpr DesignControl kOnlineVersionLabel{"label_3_", "Aktuelle Version:"};
constexpr DesignControl kOnlineVersion{"online_version_", "n/a"};
constexpr DesignControl kCheckVersion{"check_version_", "Aktualisierungsprüfung"};
constexpr DesignControl kGoUpdate{"go_update_", "Aktualisierung starten"};
constexpr DesignControl kUpdateNote{"update_note_", ""};
constexpr DesignControl kStartWithSystem{"TS_on_start_", "Tapseek mit Systemstart starten"};
constexpr DesignControl kShowEditor{"ts_edit_show_", "Mit Tapseek-Aufruf das Editierfenster öffnen"};
constexpr DesignControl kQuickHotkeyLabel{"label_4", "Hotkey zum Tapseek Aufruf:"};
constexpr DesignControl kQuickHotkey{"hot_oha_hot", ""};
constexpr DesignControl kStandardHotkeyLabel{"Label2", "Hotkey für die Standardsuche:"};
constexpr DesignControl kStandardHotkey{"hot_oha_hot_std", ""};
constexpr DesignControl kIconsPerRowLabel{"label_5", "Suchmaschinensymbole pro Zeile:"};
constexpr DesignControl kIconsPerRow{"max_ico_", ""};
constexpr DesignControl kOpacityLabel{"label_6", "Fenstertransparenz [%]:"};
constexpr DesignControl kOpacity{"OPACITY_", ""};
// The hotkeys are released while the window is open, so that their fields can take any combination.
constexpr DesignControl kHotkeysRest{"hotkeys_rest_", "Solange dieses Fenster offen ist, ruhen beide Hotkeys."};
constexpr const char* kHotkeyFieldHint =
    "Die gewünschte Tastenkombination drücken; Rücktaste oder Entf schaltet diesen Hotkey aus.";
constexpr DesignControl kDataFolderLabel{"df_lab", "Datenordner:"};
constexpr DesignControl kDataFolder{"datafolder_", ""};
// Shown on Wayland sessions only; its text comes from the message keys, as it names commands.
constexpr DesignControl kBindingsNote{"bindings_note_", ""};

constexpr const char* kShortcutName = "Tapseek";
constexpr int kDataFolderWidth = 400;
constexpr int kHotkeyFieldWidth = 150;
const QSize kLogoSize(270, 90);

// Together with storedText this is the passage between the file's text and the fields'
// combinations. Both use the same key name lookup, so a text written by one can be read by the
// other.
KeyCombination storedCombination(const std::string& text)
{
    return textToShortcut(text, platform::keyNameLookup());
}

std::string storedText(KeyCombination combination)
{
    return shortcutToText(combination, platform::keyNameLookup());
}

} // namespace

SettingsPage::SettingsPage(const StartValues& values, platform::Platform& platform, WindowServices services)
    : m_values(values), m_platform(platform), m_services(std::move(services))
{
    pagestyle::setUpPage(*this, kPage);
    // Both tick boxes must exist before buildHeader() runs, because it places them in its grid
    // beside the logo and the version block.
    m_startWithSystem = new QCheckBox(kStartWithSystem.designText(), this);
    m_startWithSystem->setObjectName(kStartWithSystem.objectName());
    m_showEditor = new QCheckBox(kShowEditor.designText(), this);
    m_showEditor->setObjectName(kShowEditor.objectName());
    for (QCheckBox* box : {m_startWithSystem, m_showEditor}) {
        box->setCursor(Qt::PointingHandCursor);
    }
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 8, 10, 6);
    page->setSpacing(0);
    page->addLayout(buildHeader());
    page->addSpacing(6);
    page->addLayout(buildHotkeysAndSliders());
    page->addSpacing(3);
    page->addWidget(pagestyle::label(kHotkeysRest, this));
    m_bindingsNote = pagestyle::label(kBindingsNote, this);
    m_bindingsNote->setWordWrap(true);
    // Selectable, so that the user can copy the configuration lines or commands out of the note.
    m_bindingsNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Small: on the fixed page it shares the room below the hotkeys with the data folder.
    m_bindingsNote->setFont(pagestyle::font(7));
    // The note stays hidden until updateBindingsNote() has desktop bindings to describe.
    m_bindingsNote->hide();
    page->addWidget(m_bindingsNote);
    page->addSpacing(2);
    page->addLayout(buildDataFolderLine());
    page->addStretch(1);
    m_startWithSystem->setFocus();
}

// The version block reaches down beside the first tick box, as a two-line note needs the room.
QLayout* SettingsPage::buildHeader()
{
    m_logo = new ClickLabel(kLogo.objectName(), this);
    m_logo->setScaledContents(true);
    m_logo->setFixedSize(kLogoSize);
    m_logo->setOnClick([this] { emit homeSiteWanted(); });
    auto* header = new QGridLayout;
    header->setHorizontalSpacing(10);
    header->setVerticalSpacing(0);
    header->addWidget(m_logo, 0, 0, Qt::AlignTop);
    header->setRowMinimumHeight(0, kLogoSize.height() + 3);
    // The block takes rows 0 and 1 of the second column, next to the logo and the first tick box.
    // The second tick box has row 2 to itself across both columns, so its longer text can run
    // below the block.
    header->addLayout(buildVersionBlock(), 0, 1, 2, 1);
    header->addWidget(m_startWithSystem, 1, 0);
    header->addWidget(m_showEditor, 2, 0, 1, 2);
    header->setColumnStretch(1, 1);
    return header;
}

// The flags report a language index, 0 for German and 1 for English, and change nothing on the
// page themselves. setLanguage() takes the same index. Their tool tips are each in the language
// the flag stands for, so a user can read the one that matters whatever language is set.
QLayout* SettingsPage::buildVersionBlock()
{
    m_germanFlag = new ClickLabel(kGermanFlag.objectName(), this);
    m_germanFlag->setToolTip(QStringLiteral("Sprache ändern in Deutsch"));
    m_germanFlag->setOnClick([this] { emit languageWanted(0); });
    m_englishFlag = new ClickLabel(kEnglishFlag.objectName(), this);
    m_englishFlag->setToolTip(QStringLiteral("Change language to english"));
    m_englishFlag->setOnClick([this] { emit languageWanted(1); });
    auto* flags = new QHBoxLayout;
    flags->setSpacing(12);
    flags->addWidget(m_germanFlag);
    flags->addWidget(m_englishFlag);
    flags->addStretch(1);

    // One grid for the language and the versions, so the flags stay in place whatever the language's label.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->setColumnMinimumWidth(0, 100);
    grid->addWidget(pagestyle::label(kLanguageLabel, this), 0, 0, Qt::AlignTop);
    grid->addLayout(flags, 0, 1, Qt::AlignTop);
    grid->setRowMinimumHeight(0, 27);
    grid->addWidget(pagestyle::label(kThisVersionLabel, this), 1, 0);
    m_thisVersion = pagestyle::label(kThisVersion, this);
    grid->addWidget(m_thisVersion, 1, 1);
    grid->addWidget(pagestyle::label(kOnlineVersionLabel, this), 2, 0);
    m_onlineVersion = pagestyle::label(kOnlineVersion, this);
    grid->addWidget(m_onlineVersion, 2, 1);
    grid->setColumnStretch(1, 1);

    m_checkVersion = pagestyle::link(kCheckVersion, this);
    m_checkVersion->setOnClick([this] { emit updateCheckWanted(); });
    m_goUpdate = pagestyle::link(kGoUpdate, this);
    m_goUpdate->setOnClick([this] { emit updateWanted(); });
    // Disabled until showOfferedVersion() reports a newer version.
    m_goUpdate->setEnabled(false);
    m_updateNote = pagestyle::label(kUpdateNote, this);
    m_updateNote->setWordWrap(true);
    m_updateNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note wraps to the width the block has; it must not widen the window.
    m_updateNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // applyHomeSite() shows the note when the home site is not available.
    m_updateNote->hide();

    auto* block = new QVBoxLayout;
    block->setSpacing(0);
    block->addLayout(grid);
    block->addSpacing(4);
    block->addWidget(m_checkVersion, 0, Qt::AlignLeft);
    block->addWidget(m_goUpdate, 0, Qt::AlignLeft);
    block->addWidget(m_updateNote);
    block->addStretch(1);
    return block;
}

// Each setting has a label with its control in the row below. Hotkeys fill column 0 and sliders
// column 1, both in rows 0 and 1 and again in rows 3 and 4, so they line up; row 2 is an empty gap
// of at least 6 pixels. The stretch goes to the empty column 2, which keeps both groups at the
// left.
QLayout* SettingsPage::buildHotkeysAndSliders()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(1);
    m_quickHotkeyLabel = pagestyle::label(kQuickHotkeyLabel, this);
    grid->addWidget(m_quickHotkeyLabel, 0, 0);
    m_quickHotkey = new HotkeyEdit(kQuickHotkey.objectName(), keys::kDefaultQuickSearch, this);
    grid->addWidget(m_quickHotkey, 1, 0, Qt::AlignLeft);
    grid->setRowMinimumHeight(2, 6);
    m_standardHotkeyLabel = pagestyle::label(kStandardHotkeyLabel, this);
    grid->addWidget(m_standardHotkeyLabel, 3, 0);
    m_standardHotkey = new HotkeyEdit(kStandardHotkey.objectName(), keys::kDefaultStandardSearch, this);
    grid->addWidget(m_standardHotkey, 4, 0, Qt::AlignLeft);
    for (HotkeyEdit* edit : {m_quickHotkey, m_standardHotkey}) {
        edit->setMinimumWidth(kHotkeyFieldWidth);
        edit->setToolTip(QString::fromUtf8(kHotkeyFieldHint));
    }

    grid->addWidget(pagestyle::label(kIconsPerRowLabel, this), 0, 1);
    m_iconsPerRow = new ValueSlider(kIconsPerRow.objectName(), 5, 20, 5, this);
    grid->addWidget(m_iconsPerRow, 1, 1, Qt::AlignLeft);
    grid->addWidget(pagestyle::label(kOpacityLabel, this), 3, 1);
    m_opacity = new ValueSlider(kOpacity.objectName(), 0, 90, 90, this);
    grid->addWidget(m_opacity, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    return grid;
}

QLayout* SettingsPage::buildDataFolderLine()
{
    m_dataFolder = new ClickLabel(kDataFolder.objectName(), this);
    m_dataFolder->setOnClick([this] { emit dataFolderWanted(); });
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(pagestyle::label(kDataFolderLabel, this));
    line->addWidget(m_dataFolder, 1);
    return line;
}

// Fills the widgets from the settings file and the platform. It also refreshes the bindings note,
// since that note quotes the stored hotkeys.
void SettingsPage::load()
{
    const SettingsFile settings(m_values.dataFolder);
    m_iconsPerRow->setValueIfInRange(settings.iconCount());
    // The slider shows transparency while the file holds opacity: a stored 85 puts the slider at
    // 15, and save() turns 15 back into 85. Both places must keep the same inversion.
    m_opacity->setValueIfInRange(100 - settings.opacity());
    // A value other than 1 leaves the box as it is, which after construction is unticked.
    if (settings.editorShownValue() == 1) {
        m_showEditor->setChecked(true);
    }
    const HotkeyPair stored = storedHotkeys();
    m_quickHotkey->setCombination(stored.quick);
    m_standardHotkey->setCombination(stored.standard);
    updateBindingsNote();
    // Without autostart on this platform the box is simply unticked. The entry is looked up by the
    // same name that save() creates and removes it with.
    m_startWithSystem->setChecked(m_platform.autostart &&
                                  m_platform.autostart->exists(QString::fromUtf8(kShortcutName)));
    m_opacity->setEnabled(m_platform.windows->opacityAvailable());
    explainOpacity();
}

// A slider that cannot be moved says why.
void SettingsPage::explainOpacity()
{
    const bool available = m_platform.windows && m_platform.windows->opacityAvailable();
    m_opacity->setToolTip(available ? QString() : message(language::kOpacityNeedsCompositing));
}

bool SettingsPage::hotkeysAcceptable() const
{
    // A combination of 0 means the hotkey is off. Thus 0 and 0 pass, as do 0 and any combination,
    // while two equal combinations other than 0 are refused.
    const KeyCombination quick = m_quickHotkey->combination();
    // Both off is no clash.
    return quick == 0 || quick != m_standardHotkey->combination();
}

// Returns false before anything is written when the hotkeys clash, so neither the file nor the
// autostart entry changes. With reportRefusal false the refusal is silent and the caller has just
// the result to go by.
bool SettingsPage::save(bool reportRefusal)
{
    if (!hotkeysAcceptable()) {
        if (reportRefusal) {
            tellHotkeyRefusal();
        }
        return false;
    }
    const SettingsFile settings(m_values.dataFolder);
    // The page's choices hold until the program ends even when they cannot be stored.
    m_services.writeOrTell([this, &settings] {
        settings.setIconCount(m_iconsPerRow->value());
        settings.setQuickHotkeyText(storedText(m_quickHotkey->combination()));
        settings.setStandardHotkeyText(storedText(m_standardHotkey->combination()));
        settings.setEditorShown(m_showEditor->isChecked());
        // The inverse of the step in load(): the slider's transparency goes back to the file as
        // opacity.
        settings.setOpacity(100 - m_opacity->value());
    });
    // A platform without autostart (the texts' tests build one) leaves the tick without effect.
    if (!m_platform.autostart) {
        return true;
    }
    // This runs at every successful check of the hotkeys, whether or not the tick has changed, so
    // the entry is created again with the current executable path.
    if (m_startWithSystem->isChecked()) {
        m_platform.autostart->create(m_values.executablePath, QString::fromUtf8(kShortcutName));
    } else {
        m_platform.autostart->remove(QString::fromUtf8(kShortcutName));
    }
    return true;
}

// The page opens at the field the user changed, and the message names the hotkeys that stay in force meanwhile.
void SettingsPage::tellHotkeyRefusal()
{
    // A refused save has written nothing, so the file still holds the hotkeys in force. They serve
    // both to find the changed field and to fill the message.
    const HotkeyPair stored = storedHotkeys();
    // The page is brought up before the focus is set and the message is told, so that the user
    // sees the field in question.
    m_services.reveal();
    // The field the user changed; the second one when both or neither were.
    const bool onlyQuickChanged =
        m_quickHotkey->combination() != stored.quick && m_standardHotkey->combination() == stored.standard;
    (onlyQuickChanged ? m_quickHotkey : m_standardHotkey)->setFocus();
    // The lines are the clash, a blank line, the heading for the stored hotkeys, and one line for
    // each hotkey made of its label on the page and its combination or the text for off.
    const QStringList lines{message(language::kHotkeysEqual), QString(), message(language::kStoredHotkeysInForce),
                            m_quickHotkeyLabel->text() + QLatin1Char(' ') + shownHotkey(stored.quick),
                            m_standardHotkeyLabel->text() + QLatin1Char(' ') + shownHotkey(stored.standard)};
    // The text is already translated and put together here, so it goes out as a fixed message and
    // not as a key to look up.
    m_services.tell(UserMessage::fixed(lines.join(QLatin1Char('\n')).toStdString()));
}

QString SettingsPage::shownHotkey(KeyCombination combination) const
{
    // An empty display text stands for a hotkey that is off and is replaced by the translated word
    // for that.
    const std::string shown = shortcutDisplayText(combination, m_languageIndex, platform::keyNameLookup());
    return shown.empty() ? message(language::kHotkeyOff) : QString::fromStdString(shown);
}

// Looks the key up in the file of the page's current language, handing over the built-in text with
// it. The result depends on m_languageIndex, so texts set earlier must be fetched again after a
// change of language.
QString SettingsPage::message(const language::MessageKey& key) const
{
    return QString::fromStdString(language::lookupMessage(
        language::languageFilePath(m_values.programFolder, m_languageIndex), key.builtIn, key.key));
}

// The combinations in the fields now, saved or not; storedHotkeys() gives those in the file.
SettingsPage::HotkeyPair SettingsPage::chosenHotkeys() const
{
    return {m_quickHotkey->combination(), m_standardHotkey->combination()};
}

SettingsPage::HotkeyPair SettingsPage::storedHotkeys() const
{
    const SettingsFile settings(m_values.dataFolder);
    return {storedCombination(settings.quickHotkeyText()), storedCombination(settings.standardHotkeyText())};
}

// Compares the fields with the hotkeys the caller held before, one by one. That pair has to be
// taken before save() if it comes from the file, because afterwards the file holds the new ones
// and no difference would be left.
void SettingsPage::warnOfCommonHotkeys(HotkeyPair before, int languageIndex) const
{
    warnOfCommonHotkey(m_quickHotkey->combination(), before.quick, languageIndex);
    warnOfCommonHotkey(m_standardHotkey->combination(), before.standard, languageIndex);
}

// Only a newly chosen combination is named; one the user has kept for a while was their choice.
void SettingsPage::warnOfCommonHotkey(KeyCombination chosen, KeyCombination before, int languageIndex) const
{
    // A hotkey that is off or unchanged gives no message.
    if (chosen == 0 || chosen == before) {
        return;
    }
    const std::string shown = shortcutDisplayText(chosen, languageIndex, platform::keyNameLookup());
    // At most one message comes for each hotkey, and a common shortcut takes precedence over a
    // typed character. For the second case the character follows the combination: "Ctrl+Alt+E"
    // that types "€" is named as "Ctrl+Alt+E (€)".
    if (isCommonShortcut(chosen)) {
        m_services.tell(UserMessage::lookedUp(language::kCommonHotkey, shown));
    } else if (const QString typed = platform::characterTyped(chosen); !typed.isEmpty()) {
        m_services.tell(
            UserMessage::lookedUp(language::kHotkeyTypesCharacter, shown + " (" + typed.toStdString() + ")"));
    }
}

void SettingsPage::setLanguage(int languageIndex)
{
    // The index must be set first, since the note, the text for off and the slider's tool tip
    // below are all looked up through it.
    m_languageIndex = languageIndex;
    updateBindingsNote();
    for (HotkeyEdit* edit : {m_quickHotkey, m_standardHotkey}) {
        edit->setLanguage(languageIndex);
        edit->setOffText(message(language::kHotkeyOff));
    }
    explainOpacity();
}

// The logo comes from the caller, while the flags are taken from the program's own Qt resources.
void SettingsPage::setPictures(const QPixmap& logo)
{
    m_logo->setPixmap(logo);
    m_germanFlag->setPixmap(QPixmap(QStringLiteral(":/artwork/de_lang")));
    m_englishFlag->setPixmap(QPixmap(QStringLiteral(":/artwork/en_lang")));
}

void SettingsPage::showVersion(const QString& version)
{
    m_thisVersion->setText(version);
}

// Must be called again when the data folder changes, as the label keeps the text of the last call.
// The full path stays readable in the tool tip.
void SettingsPage::showDataFolder()
{
    const QFontMetrics metrics(m_dataFolder->font());
    // Measures in the label's own font, so the limit of 400 pixels applies to the text as it is
    // drawn. The view need not end in a null character, hence the explicit length.
    const auto measure = [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    // Shortened at the program's own "/", then written as the system writes paths.
    m_dataFolder->setText(
        QString::fromStdString(shownPath(shortenPath(m_values.dataFolder, measure, kDataFolderWidth))));
    m_dataFolder->setToolTip(QString::fromStdString(shownPath(m_values.dataFolder)));
}

// This sets whether the update link is enabled, while applyHomeSite() sets whether it is visible.
// The two are independent, so the calls can come in either order.
void SettingsPage::showOfferedVersion(const QString& offered, bool newer)
{
    m_onlineVersion->setText(offered);
    m_goUpdate->setEnabled(newer);
}

void SettingsPage::applyHomeSite(bool available, const QString& noUpdatePageNote)
{
    pagestyle::linkLogo(*m_logo, available, [this] { emit homeSiteWanted(); });
    // Without a home site the check link stays in place but disabled, the update link disappears
    // and the note shows up below them.
    m_checkVersion->setEnabled(available);
    m_goUpdate->setVisible(available);
    m_updateNote->setText(noUpdatePageNote);
    m_updateNote->setVisible(!available);
}

void SettingsPage::showDesktopBindings(const platform::DesktopBindings* bindings)
{
    // The pointer is kept, not the object: load() and setLanguage() read it again later, so the
    // bindings must live as long as the page uses them.
    m_bindings = bindings;
    updateBindingsNote();
}

// The lines that follow the text are the ones to copy: sway's configuration lines for the hotkeys as stored,
// or the two commands where the user binds them by hand.
void SettingsPage::updateBindingsNote()
{
    // Without bindings the note is left as it is, which is hidden if none were ever set. This lets
    // load() and setLanguage() call here before showDesktopBindings().
    if (m_bindings == nullptr) {
        return;
    }
    using Place = platform::DesktopBindings::Place;
    using Search = platform::DesktopBindings::Search;
    const HotkeyPair stored = storedHotkeys();
    // The manual text is the starting value and stays for Place::None; the other cases replace it.
    language::MessageKey text = language::kManualBindings;
    QStringList lines;
    switch (m_bindings->place()) {
    // The test uses the default key and not the stored ones, because a stored hotkey may lack a
    // line for a reason of its own, which would say nothing about the program's path.
    case Place::Sway:
        // The default keys always have a line: without one, no text can name the program's path to sway.
        text = m_bindings->configurationLine(Search::Quick, keys::kDefaultQuickSearch).isEmpty()
                   ? language::kSwayPathUnbindable
                   : language::kSwayBindings;
        lines << m_bindings->configurationLine(Search::Quick, stored.quick)
              << m_bindings->configurationLine(Search::Standard, stored.standard);
        break;
    case Place::Gnome:
        text = language::kGnomeBindings;
        break;
    case Place::Kde:
        text = language::kKdeBindings;
        break;
    case Place::None:
        lines << platform::searchCommand(m_values.executablePath, Search::Quick)
              << platform::searchCommand(m_values.executablePath, Search::Standard);
        break;
    }
    // A search without a configuration line must not leave a gap: if just the quick search has
    // one, a single line follows the text. This runs before the text is put in front, so it
    // touches none of the messages.
    lines.removeAll(QString());
    lines.prepend(message(text));
    // GNOME and sway act on a combination they hold before any program sees it, so the field never gets it.
    if (m_bindings->place() == Place::Gnome || m_bindings->place() == Place::Sway) {
        lines << message(language::kDesktopHoldsKeys);
    }
    // The missing program is mentioned here whatever the desktop, but not without bindings, since
    // the method has then returned already.
    if (m_platform.selection && !m_platform.selection->missingProgram().isEmpty()) {
        lines << message(language::kSelectionProgramMissing);
    }
    m_bindingsNote->setText(lines.join(QLatin1Char('\n')));
    m_bindingsNote->show();
}

} // namespace ts
