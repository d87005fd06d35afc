/*
 * Drives a real ts::MainWindow on Qt's offscreen platform, with fakes for the hotkeys, the link
 * opener and the desktop's windows, and checks what it shows, stores and grabs. The fixture writes
 * a small configuration and catalogue into a temp folder; start() then builds the window and runs
 * its start steps. The usual path is to change a control, hide the window, which saves the page
 * and grabs the hotkeys, and then read the files back. showSettings() goes the other way: it
 * reloads the page and releases the hotkeys. The helpers further down collect texts, pixels and
 * positions for the language and layout tests.
 */
#include "app/barcontainer.h"
#include "app/collapsiblebar.h"
#include "app/hotkeyedit.h"
#include "app/mainwindow.h"
#include "app/valueslider.h"
#include "common/inidocument.h"
#include "common/textcodec.h"
#include "common/wholefile.h"
#include "fakehotkeys.h"
#include "fakeopener.h"
#include "fakewindows.h"
#include "platform/platform.h"
#include "platform/selection.h"
#include "tempfolder.h"
#include "widgets/messageboxanswers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

using ts::KeyCombination;
using ts::test::FakeHotkeys;
using ts::test::FakeOpener;
using ts::test::FakeWindows;
using ts::test::TempFolder;
namespace keys = ts::keys;

// The window works on the fixture's platform and hotkeys, not on copies of its own. Members are
// destroyed in reverse order, so form stays the last one: the window goes while the things it uses
// still exist.
class MainWindowTest : public ::testing::Test {
protected:
    // Everything here must be in place before start(), which reads the files. A test that needs
    // another config.dat writes over this one before it calls start().
    void SetUp() override
    {
        std::filesystem::create_directories(dataFolder() + "s_img");
        temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\n");
        temp.write("config/Tapseek/se_data.dat",
                   "[Google]\nURL=https://g/?q=[KEY]\nStatus=1\nPIC=Google.png\nCODING=UTF-8\n"
                   "[Old]\nURL=http://o/[KEY]\nStatus=0\nPIC=o.png\nCODING=ISO 8859-1\n");
        // The environment and the last argument in start() name the same folder inside the temp
        // folder, so settings and the autostart entry end up there and not in the user's own
        // configuration.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temp.path() + "config"));
        platform.opener = std::make_unique<FakeOpener>(opened);
        platform.windows = std::make_unique<FakeWindows>();
        // Autostart and the module loader are the platform's own, not fakes; the autostart test
        // therefore finds a real desktop entry on disk.
        platform.autostart = ts::platform::createAutostart();
        platform.modules = ts::platform::createModuleLoader();
    }

    void start(const QStringList& arguments = {})
    {
        // make_unique builds the new window before the assignment deletes an old one. Tests that
        // start repeatedly call form.reset() first, so that two windows never share the platform
        // and the hotkeys.
        form = std::make_unique<ts::MainWindow>(platform, hotkeys);
        // The program name comes first, as in argv, and the given arguments follow. The path after
        // the list is the one that appears in the Exec line of the autostart entry.
        form->runStartSteps(QStringList{"tapseek"} + arguments, "/opt/tapseek/tapseek",
                            std::string(TS_PROGRAM_DIR) + "/", temp.path() + "config");
    }

    std::string dataFolder() const { return temp.path() + "config/Tapseek/"; }
    std::string config() const { return temp.read("config/Tapseek/config.dat"); }
    // Looks up a descendant of the window by its object name and type. The result is null when
    // either does not match, so a wrong T looks the same as a missing control.
    template <typename T> T* find(const char* name) const { return form->findChild<T*>(name); }
    bool has(const std::string& text, const std::string& part) const { return text.find(part) != std::string::npos; }

    TempFolder temp;
    FakeHotkeys hotkeys;
    QStringList opened;
    ts::platform::Platform platform;
    ts::widgets::MessageBoxAnswers messages; // every box answered at once, its text kept
    std::unique_ptr<ts::MainWindow> form;
};

TEST_F(MainWindowTest, StartWithoutTrayShowsTheWindowAndHidingSavesThePage)
{
    start();
    EXPECT_EQ(form->values().dataFolder, dataFolder());
    EXPECT_TRUE(form->isVisible()); // the offscreen desktop has no notification area
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_1")->isCollapsed());
    EXPECT_TRUE(hotkeys.grabbed.empty()); // released while the window is shown
    EXPECT_TRUE(has(config(), "lang=0")); // LANG says German

    form->hide();
    const std::string saved = config();
    // SetUp's config.dat holds none of these keys, so the lines show the defaults, and that a hide
    // writes them out although nothing was changed.
    for (const char* line : {"ICount=5\n", "OPACITY=100\n", "ts_edit_show_=0\n", "Hot_oha_hot=Strg+Alt+W\n",
                             "hot_oha_hot_std=Strg+Alt+E\n"}) {
        EXPECT_TRUE(has(saved, line)) << line << saved;
    }
    EXPECT_EQ(hotkeys.grabbed, (std::set<KeyCombination>{keys::kDefaultQuickSearch, keys::kDefaultStandardSearch}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(MainWindowTest, SlidersCheckBoxesAndAutostart)
{
    start();
    // This slider counts the other way round from the file: the stored value is 100 minus the
    // slider's, so 30 is saved as OPACITY=70. The max_ico_ slider is stored as it stands.
    find<ts::ValueSlider>("OPACITY_")->setValue(30);
    find<ts::ValueSlider>("max_ico_")->setValue(12);
    find<QCheckBox>("TS_on_start_")->setChecked(true);
    find<QCheckBox>("ts_edit_show_")->setChecked(true);
    form->hide();
    EXPECT_TRUE(has(config(), "OPACITY=70\n"));
    EXPECT_TRUE(has(config(), "ICount=12\n"));
    EXPECT_TRUE(has(config(), "ts_edit_show_=1\n"));
    const std::string entry = temp.read("config/autostart/Tapseek.desktop");
    EXPECT_TRUE(has(entry, "Exec=\"/opt/tapseek/tapseek\" /auto\n")) << entry;

    // Reopening must still show the box ticked; clearing it and hiding again then has to remove
    // the desktop entry, not just leave it unused.
    form->showSettings();
    EXPECT_TRUE(find<QCheckBox>("TS_on_start_")->isChecked());
    find<QCheckBox>("TS_on_start_")->setChecked(false);
    form->hide();
    EXPECT_FALSE(std::filesystem::exists(temp.path() + "config/autostart/Tapseek.desktop"));
}

TEST_F(MainWindowTest, OutOfRangeValuesLeaveTheSlidersAlone)
{
    temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\nICount=25\nOPACITY=5\n");
    start();
    // ICount=25 is not taken over, so the slider stays at 5 and 5 is saved. OPACITY=5 would stand
    // for a slider value of 100 - 5 = 95; the slider shows 90, which goes back to the file as 100
    // - 90 = 10.
    EXPECT_EQ(find<ts::ValueSlider>("max_ico_")->value(), 5);
    EXPECT_EQ(find<ts::ValueSlider>("OPACITY_")->value(), 90);
    form->hide();
    EXPECT_TRUE(has(config(), "ICount=5\n"));
    EXPECT_TRUE(has(config(), "OPACITY=10\n"));
}

// The complete message for both equal-hotkeys tests. It ends with the stored pair, so a test that
// compares against it must start from a config.dat with Strg+Alt+Q and Alt+F9.
constexpr const char* kEqualHotkeysRefused = "Hotkeys dürfen nicht gleich sein!\n\n"
                                             "Bis zwei verschiedene gewählt sind, bleiben die gespeicherten Hotkeys in "
                                             "Kraft:\nHotkey zum Tapseek Aufruf: Strg+Alt+Q\n"
                                             "Hotkey für die Standardsuche: Alt+F9";

// Every way the user closes the window is refused while both hotkeys are the same: the window stays open at the
// field, says why and names the hotkeys that stay in force; nothing is saved and no hotkey is taken meanwhile.
TEST_F(MainWindowTest, EqualHotkeysKeepTheWindowOpenAtTheField)
{
    temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\nHot_oha_hot=Strg+Alt+Q\nhot_oha_hot_std=Alt+F9\n");
    start();
    const std::string before = config();
    auto* standard = find<ts::HotkeyEdit>("hot_oha_hot_std");
    // Makes the standard search equal to the stored quick search. A combination is a number:
    // modifier flags joined with a key code, which for a letter is its capital.
    standard->setCombination(keys::kCtrl | keys::kAlt | 'Q');
    const std::function<void()> closings[] = {
        [this] { find<QPushButton>("close_")->click(); },
        [this] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &escape);
        },
        [this] { EXPECT_FALSE(form->close()); },
        [this] { QMetaObject::invokeMethod(find<QAction>("MoreTools1"), "trigger"); }, // opens, then would hide
    };
    for (const auto& closing : closings) {
        // Each round begins on a different bar with the focus elsewhere. Without this the checks
        // for the open page and the focused field would already hold from the round before and
        // prove nothing.
        find<ts::BarContainer>("tab_container")->openAtOnce(find<ts::CollapsibleBar>("Tab_5"));
        form->findChild<QWidget*>("TS_on_start_")->setFocus();
        closing();
        EXPECT_TRUE(form->isVisible());
        // take() also empties the record, so the comparison sees the box of this round alone and
        // would notice a second one.
        EXPECT_EQ(messages.take().join('|').toStdString(), kEqualHotkeysRefused);
        EXPECT_FALSE(find<ts::CollapsibleBar>("tab_1")->isCollapsed()) << "the page is open";
        EXPECT_EQ(form->focusWidget(), standard) << "at the field the user changed";
        EXPECT_TRUE(hotkeys.grabbed.empty());
        EXPECT_EQ(config(), before);
    }
    // One changed key is enough to end the clash; the same button that was refused above now
    // hides, saves and grabs.
    standard->setCombination(keys::kCtrl | keys::kAlt | 'R');
    find<QPushButton>("close_")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(messages.take(), QStringList());
    EXPECT_TRUE(has(config(), "hot_oha_hot_std=Strg+Alt+R\n")) << config();
    EXPECT_EQ(hotkeys.grabbed,
              (std::set<KeyCombination>{keys::kCtrl | keys::kAlt | 'Q', keys::kCtrl | keys::kAlt | 'R'}));
}

// A hide that cannot be refused (the program's own) saves nothing of a refused page, and the hotkeys the file
// holds answer again at once.
TEST_F(MainWindowTest, EqualHotkeysSaveNothingAndTheStoredOnesAnswerAgain)
{
    temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\nHot_oha_hot=Strg+Alt+Q\nhot_oha_hot_std=Alt+F9\n");
    start();
    // A valid change next to the clash. The file had no ICount line before, so its absence after
    // the hide shows that the page is saved as a whole or not at all.
    find<ts::ValueSlider>("max_ico_")->setValue(9);
    find<ts::HotkeyEdit>("hot_oha_hot")->setCombination(keys::kCtrl | 'R');
    find<ts::HotkeyEdit>("hot_oha_hot_std")->setCombination(keys::kCtrl | 'R');
    form->hide();
    EXPECT_EQ(messages.texts().join('|').toStdString(), kEqualHotkeysRefused);
    EXPECT_FALSE(has(config(), "ICount"));
    // The stored pair as numbers: Strg+Alt+Q, and Alt+F9 with 0x78 as the code of F9.
    const std::set<KeyCombination> stored{keys::kCtrl | keys::kAlt | 'Q', keys::kAlt | 0x78};
    EXPECT_EQ(hotkeys.grabbed, stored);

    form->showSettings(); // reloads the page from the file, which drops the equal pair
    EXPECT_TRUE(hotkeys.grabbed.empty());
    EXPECT_EQ(find<ts::HotkeyEdit>("hot_oha_hot_std")->combination(), keys::kAlt | 0x78);
    form->hide();
    EXPECT_EQ(hotkeys.grabbed, stored);
    // Still the one message of the first hide: the reloaded page has two different hotkeys again,
    // so the second hide has nothing to refuse.
    EXPECT_EQ(messages.texts().size(), 1);
}

// Builds the key event itself and delivers it directly; sendEvent returns after the widget has
// handled it, so a test can check the result in the next line.
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Backspace or Delete turns a hotkey off: it is stored empty and nothing is taken or refused for it; both off is
// no clash.
TEST_F(MainWindowTest, BackspaceOrDeleteTurnsAHotkeyOff)
{
    start();
    auto* quick = find<ts::HotkeyEdit>("hot_oha_hot");
    auto* standard = find<ts::HotkeyEdit>("hot_oha_hot_std");
    press(quick, Qt::Key_Backspace);
    EXPECT_EQ(quick->combination(), 0);
    EXPECT_EQ(quick->text(), "");
    EXPECT_EQ(quick->placeholderText(), "aus");
    form->hide();
    EXPECT_TRUE(has(config(), "Hot_oha_hot=\n")) << config();
    EXPECT_EQ(hotkeys.grabbed, std::set<KeyCombination>{keys::kDefaultStandardSearch});
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    // An empty value must not be read like a missing one. A missing line gives the default, as the
    // first test shows, while the empty line written above means off.
    form->showSettings();
    EXPECT_EQ(quick->combination(), 0) << "read back as off";
    // Now both fields hold 0. They are equal as numbers, yet this must not count as two equal
    // hotkeys, so no message is expected after the hide.
    press(standard, Qt::Key_Delete);
    form->hide();
    EXPECT_TRUE(has(config(), "hot_oha_hot_std=\n")) << config();
    EXPECT_TRUE(hotkeys.grabbed.empty());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    form->showSettings();
    // Turning one hotkey on again leaves the other off, so the set holds a single combination.
    press(quick, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    form->hide();
    EXPECT_EQ(hotkeys.grabbed, std::set<KeyCombination>{keys::kDefaultQuickSearch});
}

// The page says while it is open that the hotkeys rest, and the greyed transparency slider says why it is greyed.
TEST_F(MainWindowTest, SettingsPageExplainsRestingHotkeysAndAGreyedSlider)
{
    for (const bool opacity : {false, true}) {
        // The flag tells the window whether this desktop can show transparency; the slider's
        // enabled state and its tooltip are expected to follow it. It has to be set before start()
        // builds the window.
        platform.windows = std::make_unique<FakeWindows>(opacity);
        temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\nlang=0\n");
        start();
        auto* slider = find<ts::ValueSlider>("OPACITY_");
        // Asks for the slider's own state up to its page, so a disabled widget further up does not
        // influence the answer.
        EXPECT_EQ(slider->isEnabledTo(find<QWidget>("tab_1_frame")), opacity);
        // Copied before the language switch: why keeps the German text while the slider's tooltip
        // turns English below.
        const QString why = slider->toolTip();
        EXPECT_EQ(why.isEmpty(), opacity);
        EXPECT_EQ(find<QLabel>("hotkeys_rest_")->text(), "Solange dieses Fenster offen ist, ruhen beide Hotkeys.");
        EXPECT_TRUE(find<QLabel>("hotkeys_rest_")->isVisibleTo(find<QWidget>("tab_1_frame")));
        form->switchLanguage(1);
        EXPECT_EQ(find<QLabel>("hotkeys_rest_")->text(), "While this window is open, both hotkeys rest.");
        if (!opacity) {
            EXPECT_EQ(why, "Transparenz braucht einen Fenstermanager mit Compositing (Compositor); dieser Desktop hat "
                           "keinen.");
            EXPECT_EQ(slider->toolTip(),
                      "Transparency needs a compositing window manager (compositor); this desktop has none.");
        }
        // The window uses platform, so it has to go before the next round replaces
        // platform.windows.
        form.reset();
    }
}

// Help opens the manual of the window's language and leaves the window as it is, from the button and the menu.
TEST_F(MainWindowTest, HelpOpensTheManualOfTheWindowsLanguageAndKeepsTheWindow)
{
    start();
    const QString manuals = QString::fromUtf8(TS_PROGRAM_DIR) + "/doc/";
    find<QPushButton>("help_")->click();
    form->switchLanguage(1);
    find<QPushButton>("help_")->click();
    QMetaObject::invokeMethod(find<QAction>("Hilfeaufrufen1"), "trigger");
    // One German manual, then the English one twice: from the button and from the menu after the
    // switch. The fake opener records the paths in order and opens nothing.
    EXPECT_EQ(opened, (QStringList{manuals + "Tapseek_Handbuch.pdf", manuals + "Tapseek_manual.pdf",
                                   manuals + "Tapseek_manual.pdf"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(hotkeys.grabbed.empty()) << "the window was not hidden in between";
    // The paths are checked on disk as well, so a manual that was renamed or left out of the
    // program folder fails here.
    for (const QString& manual : opened) {
        EXPECT_TRUE(QFileInfo(manual).isFile()) << manual.toStdString();
    }
}

// The language menu marks the language the window speaks, however it was chosen.
TEST_F(MainWindowTest, TrayMenuMarksTheCurrentLanguage)
{
    start();
    auto* german = find<QAction>("German1");
    auto* english = find<QAction>("English1");
    EXPECT_TRUE(german->isCheckable() && english->isCheckable());
    EXPECT_TRUE(german->isChecked());
    EXPECT_FALSE(english->isChecked());
    // Goes through the menu action, which must change the window's language and move the mark. The
    // last step goes the other way round: the language is switched in code and the mark has to
    // follow.
    english->trigger();
    EXPECT_EQ(form->currentLanguage(), 1);
    EXPECT_FALSE(german->isChecked());
    EXPECT_TRUE(english->isChecked());
    english->trigger(); // the marked one stays marked
    EXPECT_TRUE(english->isChecked());
    form->switchLanguage(0); // the flags of the settings page take this way
    EXPECT_TRUE(german->isChecked());
    EXPECT_FALSE(english->isChecked());
}

TEST_F(MainWindowTest, RefusedHotkeyIsReportedAndKeptStored)
{
    // The fake turns down the combinations in this set, as a desktop would when another program
    // holds the key.
    hotkeys.refused.insert(keys::kDefaultStandardSearch);
    start();
    // The refused one is named, as the English settings show it.
    EXPECT_EQ(messages.texts().join('|').toStdString(), "Unable to assign hotkey Ctrl+Alt+E.");
    // texts() keeps the earlier boxes, unlike take(), so the joined string holds the message of
    // the start and that of the hide.
    form->hide(); // every activation tries again and reports again
    EXPECT_EQ(messages.texts().join('|').toStdString(),
              "Unable to assign hotkey Ctrl+Alt+E.|Unable to assign hotkey Ctrl+Alt+E.");
    // One refusal does not stop the other hotkey, and the refused one stays in the file, so that a
    // later activation can try it again.
    EXPECT_EQ(hotkeys.grabbed, std::set<KeyCombination>{keys::kDefaultQuickSearch});
    EXPECT_TRUE(has(config(), "hot_oha_hot_std=Strg+Alt+E\n"));
}

// A Wayland session of the named desktop for the hotkeys' bindings; GNOME's settings in a file of the test's own.
class WaylandDesktop {
public:
    // Must exist before start(), so that the window finds the session while it binds the hotkeys.
    // The keyfile backend keeps the settings in a file below the given configuration folder, so
    // the real desktop settings of whoever runs the tests stay as they are.
    WaylandDesktop(const char* desktop, const std::string& configHome)
    {
        qputenv("WAYLAND_DISPLAY", "wayland-none");
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configHome));
    }
    // Takes the session away again, or later tests in this process would run as Wayland ones.
    // XDG_CONFIG_HOME may stay, since SetUp sets it anew for each test.
    ~WaylandDesktop()
    {
        for (const char* name : {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "GSETTINGS_BACKEND"}) {
            qunsetenv(name);
        }
    }
    // The destructor clears variables of the whole process; a copy going out of scope would end
    // the session for the object still in use.
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // Asks gsettings whether the key can be written. A missing program makes waitForFinished fail,
    // and a missing schema does not print "true", so both cases come out as false and the caller
    // can skip.
    static bool gnomeReachable()
    {
        QProcess tool;
        tool.start("gsettings", {"writable", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings"});
        return tool.waitForFinished() && tool.readAllStandardOutput().trimmed() == "true";
    }
    // Returns what the tool prints, without the line end. String values keep the quotes of the
    // tool's own notation: an empty binding reads '' and values passed to set are quoted in the
    // same way.
    static QString gsettings(const QStringList& arguments)
    {
        QProcess tool;
        tool.start("gsettings", arguments);
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
};

// The user's custom shortcut holds the standard search's key: the refusal names key and shortcut, and once the
// shortcut moves, the next close of the window takes the key without a word.
TEST_F(MainWindowTest, OnGnomeAKeyHeldElsewhereIsRefusedByNameAndTakenOnceFree)
{
    const WaylandDesktop gnome("GNOME", temp.path() + "config");
    if (!WaylandDesktop::gnomeReachable()) {
        GTEST_SKIP() << "needs gsettings and GNOME's media-keys schema (gnome-settings-daemon-common)";
    }
    const QString path = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";
    // The schema of a custom shortcut has no fixed place, so gsettings needs the schema name and
    // the path of the entry joined with a colon.
    const QString entry = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:" + path;
    WaylandDesktop::gsettings(
        {"set", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", "['" + path + "']"});
    WaylandDesktop::gsettings({"set", entry, "name", "'Clipboard tool'"});
    // Primary is the Ctrl key here, so this shortcut occupies Ctrl+Alt+E, the default of the
    // standard search.
    WaylandDesktop::gsettings({"set", entry, "binding", "'<Primary><Alt>e'"});
    // The program's own entry for the standard search. Its binding stays empty while the key is
    // refused and is filled once the key can be had.
    const QString standard = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:"
                             "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/tapseek-standard/";

    const std::string refused =
        "Der Hotkey kann nicht zugewiesen werden: Strg+Alt+E. Er ist schon belegt durch: Clipboard tool";
    start(); // the start binds, then shows the window: the offscreen desktop has no notification area
    EXPECT_EQ(messages.texts().join('|').toStdString(), refused);
    form->hide(); // every close tries again
    EXPECT_EQ(messages.texts().join('|').toStdString(), refused + "|" + refused);
    EXPECT_EQ(WaylandDesktop::gsettings({"get", standard, "binding"}), "''");

    // Moving the foreign shortcut to another letter frees Ctrl+Alt+E. The next show and hide must
    // take it with no third message.
    WaylandDesktop::gsettings({"set", entry, "binding", "'<Primary><Alt>t'"});
    form->showSettings();
    form->hide();
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(WaylandDesktop::gsettings({"get", standard, "binding"}), "'<Control><Alt>e'");
    // The window goes while the session's variables are still set; left to the fixture, it would
    // outlive the local gnome object.
    form.reset();
}

// Text marked in a Wayland program is read with a program that may be missing.
class SelectionWithoutReader final : public ts::platform::Selection {
public:
    QString markedText(std::chrono::milliseconds) override { return QString(); }
    void copyToClipboard(const QString&) override {}
    QString missingProgram() const override { return "wl-paste"; }
};

// GNOME and sway act on a combination they hold before the hotkey field sees it, so the page says so; a missing
// wl-paste is named with its package.
TEST_F(MainWindowTest, WaylandNotesTellWhatTheDesktopHoldsAndWhatIsMissing)
{
    const char* holds = "Eine Tastenkombination, die der Desktop selbst belegt, lässt sich hier nicht eingeben";
    const char* missing = "Das Programm wl-paste fehlt (Debian-Paket wl-clipboard)";
    struct Case {
        const char* desktop;
        bool readerMissing;
        bool toldHolds;
    };
    // The two cases cross over: GNOME has the note about held combinations and no missing reader,
    // Hyprland the reverse. This shows that neither note brings the other with it.
    const Case cases[] = {{"GNOME", false, true}, {"Hyprland", true, false}};
    for (const Case& c : cases) {
        const WaylandDesktop session(c.desktop, temp.path() + "config");
        if (c.toldHolds && !WaylandDesktop::gnomeReachable()) {
            continue; // GNOME's settings schema is not installed: no GNOME bindings
        }
        // Without this the selection stays as the fixture leaves it, and the note must not mention
        // wl-paste.
        if (c.readerMissing) {
            platform.selection = std::make_unique<SelectionWithoutReader>();
        }
        temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\nlang=0\n");
        start();
        const std::string note = find<QLabel>("bindings_note_")->text().toStdString();
        EXPECT_EQ(has(note, holds), c.toldHolds) << note;
        EXPECT_EQ(has(note, missing), c.readerMissing) << note;
        // The window is destroyed first, then the selection it may use, and at the end of the
        // round the session's variables.
        form.reset();
        platform.selection.reset();
    }
}

TEST_F(MainWindowTest, LanguageSwitchChangesTextsAndCodingNames)
{
    start();
    form->switchLanguage(1);
    EXPECT_EQ(find<ts::CollapsibleBar>("tab_1")->caption(), "Settings");
    EXPECT_EQ(form->currentLanguage(), 1);
    // The new language is in the file right after the switch, without a hide.
    EXPECT_TRUE(has(config(), "lang=1"));
    auto* coding = find<QComboBox>("encoding");
    ASSERT_EQ(coding->count(), 3);
    EXPECT_EQ(coding->itemText(2), "None");
    // The window is already English, so an unknown number must neither change that nor be kept as
    // the current language.
    form->switchLanguage(7); // anything else is English
    EXPECT_EQ(form->currentLanguage(), 1);
    form->switchLanguage(0);
    EXPECT_EQ(find<ts::CollapsibleBar>("tab_1")->caption(), "Einstellungen");
    EXPECT_EQ(coding->itemText(2), "Ohne");
    EXPECT_EQ(coding->currentText(), "UTF-8"); // where a new engine starts
    EXPECT_TRUE(has(config(), "lang=0"));
}

TEST_F(MainWindowTest, ListShowsTheCatalogueAndHidingWritesItBack)
{
    start();
    // The test works on the model behind the view: column 0 carries the name and the check box,
    // column 1 the address.
    QAbstractItemModel* list = find<QTreeView>("LIST_")->model();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->index(0, 0).data(), "Google");
    EXPECT_EQ(list->index(0, 1).data(), "https://g/?q=[KEY]");
    EXPECT_EQ(list->index(0, 0).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(list->index(1, 0).data(Qt::CheckStateRole), Qt::Unchecked);
    // Sets the check state through the model instead of clicking the box. Both rows are turned
    // round, so each Status in the file must change: Google from 1 to 0, Old from 0 to 1.
    list->setData(list->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    list->setData(list->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    form->hide();
    const std::string catalogue = temp.read("config/Tapseek/se_data.dat");
    // Compares the whole section, so the write-back must also keep the address, picture and coding
    // as they were, in the same order.
    EXPECT_TRUE(has(catalogue, "[Google]\nURL=https://g/?q=[KEY]\nStatus=0\nPIC=Google.png\nCODING=UTF-8\n"))
        << catalogue;
    EXPECT_TRUE(has(catalogue, "[Old]\nURL=http://o/[KEY]\nStatus=1\nPIC=o.png\nCODING=ISO 8859-1\n")) << catalogue;
}

TEST_F(MainWindowTest, HandOverShowOpensTheSettingsBar)
{
    start();
    form->hide();
    // Opens another bar while the window is hidden, so that the hand-over has something to change.
    find<ts::CollapsibleBar>("Tab_5")->setCollapsedAtOnce(false);
    form->handleInstanceMessage("show");
    EXPECT_TRUE(form->isVisible());
    // The bar opens over several events. The number of passes is limited, so a bar that stays shut
    // leads to a failed check below instead of an endless wait.
    for (int i = 0; i < 200 && find<ts::CollapsibleBar>("tab_1")->isCollapsed(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_FALSE(find<ts::CollapsibleBar>("tab_1")->isCollapsed());
    EXPECT_TRUE(find<ts::CollapsibleBar>("Tab_5")->isCollapsed());
}

TEST_F(MainWindowTest, DeveloperSwitchWritesTheTemplateInTheProgramFolder)
{
    // This file goes to the program folder, outside the temp folder. A leftover is removed first,
    // or it could pass for the one this start has to write.
    const std::string templatePath = std::string(TS_PROGRAM_DIR) + "/lang.ini";
    std::filesystem::remove(templatePath);
    start({"/developer"});
    EXPECT_TRUE(form->values().developerMode);
    TempFolder copy;
    // copy_file throws when the source does not exist, so a start that wrote no template fails
    // here. The copy lets the test clean the program folder before any check is made.
    std::filesystem::copy_file(templatePath, copy.file("lang.ini"));
    std::filesystem::remove(templatePath);
    const std::string dump = copy.read("lang.ini");
    EXPECT_TRUE(has(dump, "[main_form]\n"));
    EXPECT_TRUE(has(dump, "tab_1.Caption=Einstellungen\n"));
    EXPECT_TRUE(has(dump, "de_lang.Hint=Sprache ändern in Deutsch\n"));
    EXPECT_TRUE(has(dump, "TrayICO.Hint=Tapseek\n"));
    EXPECT_FALSE(has(dump, "N1."));
    EXPECT_FALSE(has(dump, "N2."));
}

// The title bar's close button (a close request from the window manager) hides and saves as "Close" does.
TEST_F(MainWindowTest, CloseRequestHidesSavesAndStaysResident)
{
    start();
    find<QCheckBox>("ts_edit_show_")->setChecked(true);
    // close() returns whether the widget accepted the request. False together with an invisible
    // window means that the window hid itself and turned the request down, so the program keeps
    // running.
    EXPECT_FALSE(form->close()); // refused: the program stays
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(has(config(), "ts_edit_show_=1\n"));
    EXPECT_EQ(hotkeys.grabbed, (std::set<KeyCombination>{keys::kDefaultQuickSearch, keys::kDefaultStandardSearch}));
    form->showSettings();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowTest, HotkeyFieldsShowKeyNamesInTheWindowsLanguage)
{
    // The modifiers are deliberately in the file's order, Umsch before Strg, while the field shows
    // Strg first. One combination therefore has three texts: Umsch+Strg+Pos1 in the file,
    // Strg+Umsch+Pos1 on the German page and Ctrl+Shift+Home on the English one.
    temp.write("config/Tapseek/config.dat", "[Settings]\nInfo=1\nHot_oha_hot=Umsch+Strg+Pos1\n");
    start();
    auto* quick = find<ts::HotkeyEdit>("hot_oha_hot");
    auto* standard = find<ts::HotkeyEdit>("hot_oha_hot_std");
    EXPECT_EQ(quick->text(), "Strg+Umsch+Pos1");
    EXPECT_EQ(standard->text(), "Strg+Alt+E");
    form->switchLanguage(1);
    EXPECT_EQ(quick->text(), "Ctrl+Shift+Home");
    EXPECT_EQ(standard->text(), "Ctrl+Alt+E");
    form->hide();
    EXPECT_TRUE(has(config(), "Hot_oha_hot=Umsch+Strg+Pos1\n")) << "stored in the file's own form";
    EXPECT_TRUE(has(config(), "hot_oha_hot_std=Strg+Alt+E\n"));
}

// A combination that programs use for themselves is taken, with a warning the first time it is chosen.
TEST_F(MainWindowTest, CommonCombinationIsTakenWithAWarning)
{
    start();
    form->switchLanguage(1);
    // Differs from the stored default, so the next hide sees a newly chosen combination. It is
    // saved and grabbed all the same; the message does not refuse it.
    find<ts::HotkeyEdit>("hot_oha_hot")->setCombination(keys::kCtrl | 'C');
    form->hide();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("Ctrl+C is used by many programs"))
        << messages.texts().first().toStdString();
    EXPECT_TRUE(has(config(), "Hot_oha_hot=Strg+C\n"));
    EXPECT_EQ(hotkeys.grabbed, (std::set<KeyCombination>{keys::kCtrl | 'C', keys::kDefaultStandardSearch}));
    form->showSettings();
    form->hide();
    EXPECT_EQ(messages.texts().size(), 1) << "a kept combination is not named again";
}

// Gathers the texts below a window: tooltips of all widgets, texts of labels and buttons, captions
// of bars, and the names of actions and menus. The window itself is not among its own children, so
// its title is not included. A new kind of widget with a text of its own needs a branch here, or
// the language test will not notice it.
QStringList allTexts(const QWidget& window)
{
    QStringList texts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        texts << widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (const auto* bar = qobject_cast<const ts::CollapsibleBar*>(widget)) {
            texts << bar->caption();
        }
    }
    // Actions are no widgets, so the loop above does not meet them. Menus are met there, but their
    // titles are not taken.
    for (const QAction* action : window.findChildren<QAction*>()) {
        texts << action->text();
    }
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        texts << menu->title();
    }
    return texts;
}

// No address that only stands for one: what is not configured is not shown, and the update links say why
// they are off.
TEST_F(MainWindowTest, AboutAndLinksShowNoInventedAddresses)
{
    start();
    for (const QString& text : allTexts(*form)) {
        EXPECT_FALSE(text.contains("Example", Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(text.contains("Beispiel", Qt::CaseInsensitive)) << text.toStdString();
    }
    // The plugin directory is a real one by default; only it is shown unconfigured.
    for (const char* hidden : {"more_search_engine_", "source_", "issues_"}) {
        // isHidden() asks whether the control itself was hidden. isVisible() would be false for
        // everything inside a collapsed bar and would say nothing about the missing address.
        EXPECT_TRUE(find<QWidget>(hidden)->isHidden()) << hidden;
    }
    EXPECT_FALSE(form->findChild<QAction*>("MoreTools1")->isVisible());
    EXPECT_FALSE(find<QWidget>("check_version_")->isEnabledTo(find<QWidget>("tab_1_frame")));
    EXPECT_FALSE(find<QWidget>("update_note_")->isHidden());
    EXPECT_EQ(find<QLabel>("update_note_")->text(), "In dieser Ausgabe ist keine Update-Seite eingerichtet.");
    // The notes are set by the program and not simply read from the design, so the switch has to
    // renew them too.
    form->switchLanguage(1);
    EXPECT_EQ(find<QLabel>("update_note_")->text(), "No update page is set up for this build.");
    EXPECT_EQ(find<QLabel>("license_")->text(), "License: GNU GPL, version 3 or later");
    EXPECT_TRUE(find<QLabel>("about_version_")->text().startsWith("Tapseek "));
}

TEST_F(MainWindowTest, ConfiguredAddressesAreShownAndOpened)
{
    // Set before start(), so that the new window finds the addresses already configured.
    qputenv("TAPSEEK_SOURCE_URL", "https://code.test/tapseek");
    qputenv("TAPSEEK_ISSUES_URL", "https://code.test/tapseek/issues");
    qputenv("TAPSEEK_PLUGIN_DIRECTORY_URL", "https://directory.test/");
    qputenv("TAPSEEK_HOME_SITE_BASE_URL", "https://home.test");
    start();
    for (const char* shown : {"more_search_engine_", "search_label_", "source_", "issues_", "go_update_"}) {
        EXPECT_FALSE(find<QWidget>(shown)->isHidden()) << shown;
    }
    EXPECT_TRUE(find<QWidget>("update_note_")->isHidden());
    EXPECT_TRUE(find<QWidget>("check_version_")->isEnabledTo(find<QWidget>("tab_1_frame")));
    for (const char* link : {"source_", "issues_"}) {
        // Brings the window back to the same state before each link; the menu action then shows it
        // with the About bar open.
        form->hide();
        form->findChild<QAction*>("About1")->trigger(); // opens the About bar at once
        // The release of the left button inside the label is enough to follow the link, so no
        // press is sent.
        QMouseEvent press(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(find<QWidget>(link), &press);
    }
    EXPECT_EQ(opened, (QStringList{"https://code.test/tapseek", "https://code.test/tapseek/issues"}));
    // The environment belongs to the process. Left in place, these values would make the test that
    // expects no configured addresses fail if it ran later.
    for (const char* name :
         {"TAPSEEK_SOURCE_URL", "TAPSEEK_ISSUES_URL", "TAPSEEK_PLUGIN_DIRECTORY_URL", "TAPSEEK_HOME_SITE_BASE_URL"}) {
        qunsetenv(name);
    }
}

// Reads a language file from the program folder and returns the values of its two sections as the
// window would show them. An unreadable file gives an empty set, so the calling test then fails on
// the first translated text instead of passing.
std::set<QString> languageFileTexts(const std::string& fileName)
{
    const auto bytes = ts::readWholeFile(std::string(TS_PROGRAM_DIR) + "/" + fileName);
    const auto document = ts::IniDocument::fromText(ts::text::decodeFileText(bytes.value_or("")));
    std::set<QString> texts;
    for (const char* name : {"main_form", "Misc"}) {
        const ts::IniSection* section = document.findSection(name);
        // A missing section counts as one without keys; the loop simply does not run.
        for (const std::string& key : section != nullptr ? section->keys() : std::vector<std::string>{}) {
            const QString value = QString::fromStdString(std::string(*section->rawValue(key)));
            // The file writes a line break as two tildes, so "A~~B" has to be compared as A,
            // carriage return, line feed, B. replace() changes its string in place, hence the
            // copy.
            texts.insert(QString(value).replace("~~", "\r\n"));
        }
    }
    return texts;
}

// Every text the window shows comes from the language file of the language it is in, so none can stay in the
// other language; what is left are data (versions, the data folder, engines) and words both languages share.
TEST_F(MainWindowTest, EveryVisibleTextComesFromTheActiveLanguage)
{
    start();
    // Texts that need no entry in the language files. Those of the window are read once, before
    // any switch, so they must be the same in both languages to be accepted in both rounds.
    const QSet<QString> data{"",
                             "Tapseek",
                             "Name",
                             "URL",
                             "n/a",
                             find<QLabel>("this_version_")->text(),
                             find<QLabel>("about_version_")->text(),
                             find<QLabel>("datafolder_")->text(),
                             find<QLabel>("datafolder_")->toolTip(),
                             find<QLabel>("std_lab_")->text()};
    // The window starts in German, so English comes first: the second round then also shows that
    // nothing English is left after switching back.
    for (const auto& [index, fileName] : {std::pair{1, "english.tsl"}, std::pair{0, "german.tsl"}}) {
        form->switchLanguage(index);
        const std::set<QString> translated = languageFileTexts(fileName);
        for (const QString& text : allTexts(*form)) {
            EXPECT_TRUE(data.contains(text) || translated.count(text) != 0)
                << fileName << ": \"" << text.toStdString() << "\" is not in the language file";
        }
    }
}

// The lightest and darkest pixel of the name cell of a row, as the list draws it.
std::pair<int, int> lightnessRange(QTreeView& list, int row)
{
    // Draws the list into an image, so the result holds the colours that really appear, with
    // style, palette and selection combined.
    const QImage drawn = list.viewport()->grab().toImage();
    QRect cell = list.visualRect(list.model()->index(row, 0));
    cell.setWidth(list.columnWidth(0));
    cell.adjust(28, 2, -2, -2); // past the check box, inside the row's lines
    // Both start at the opposite end, so the first pixel replaces them. A cell without any pixels
    // would give 0 - 255 = -255 as the difference, which the caller's limit of 100 rejects.
    int lightest = 0;
    int darkest = 255;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const int lightness = QColor(drawn.pixel(x, y)).lightness();
            lightest = std::max(lightest, lightness);
            darkest = std::min(darkest, lightness);
        }
    }
    // The darkest value comes first, and callers unpack the pair in that order.
    return {darkest, lightest};
}

// A selected row keeps its name readable, with the light and with a dark system palette.
TEST_F(MainWindowTest, SelectedRowShowsItsText)
{
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    // Only the colours of the list are changed; the rest of the dark palette is still the light
    // one.
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Highlight, QColor(0x40, 0x70, 0xC0));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    for (const QPalette& palette : {light, dark}) {
        QApplication::setPalette(palette);
        start();
        auto* bar = find<ts::CollapsibleBar>("tab_2");
        bar->setCollapsed(false);
        // The panel is enabled once the bar is fully open. Grabbing the list earlier could catch
        // it at a part of its height.
        for (int i = 0; i < 5000 && !bar->panel()->isEnabled(); ++i) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents); // the bar rolls open
        }
        auto* list = find<QTreeView>("LIST_");
        list->setCurrentIndex(list->model()->index(0, 0));
        list->setFocus();
        const auto [darkest, lightest] = lightnessRange(*list, 0);
        // Lightness runs from 0 to 255. Text in nearly the colour of its background would give a
        // small difference, whatever the two colours are.
        EXPECT_GT(lightest - darkest, 100) << "the selected row's text stands out from its background";
        const auto [plainDarkest, plainLightest] = lightnessRange(*list, 1);
        EXPECT_GT(plainLightest - plainDarkest, 100) << "and so does an unselected row's";
        form.reset();
    }
    // The palette belongs to the application, which all tests in this process share, so the one
    // found at the beginning is put back.
    QApplication::setPalette(light);
}

TEST_F(MainWindowTest, LinksOpenAndHide)
{
    qputenv("TAPSEEK_HOME_SITE_BASE_URL", "http://home.test/base");
    start();
    find<QWidget>("logo_1_")->setFocus();
    QMetaObject::invokeMethod(find<QAction>("MoreTools1"), "trigger");
    EXPECT_EQ(opened, QStringList{"http://home.test/base/more_tools.html"});
    EXPECT_FALSE(form->isVisible());
    qunsetenv("TAPSEEK_HOME_SITE_BASE_URL");
}

// The controls a user sees on a page: named, shown, and holding no named control themselves.
std::vector<QWidget*> shownControls(QWidget& page)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // Qt gives its inner helper widgets names that begin with qt_; they are not part of the
        // design. isVisibleTo answers for the page alone, so the state of the window around it
        // does not matter.
        if (name.isEmpty() || name.startsWith("qt_") || !widget->isVisibleTo(&page)) {
            continue;
        }
        controls.push_back(widget);
    }
    return controls;
}

// Gives the widget's rectangle in the coordinates of ancestor, so controls with different parents
// can be compared. ancestor must really be above the widget in the tree, as mapTo demands.
QRect placeIn(const QWidget& widget, const QWidget& ancestor)
{
    return {widget.mapTo(&ancestor, QPoint(0, 0)), widget.size()};
}

// Every control lies inside its page and the window's scrolled area, none covers another, and no label is cut.
void expectLaidOut(QWidget& page, const QWidget& window, const std::string& what)
{
    const std::vector<QWidget*> controls = shownControls(page);
    // An empty page would pass all the checks below. This assertion leaves just this function; the
    // calling test goes on with its next layout.
    ASSERT_GT(controls.size(), 3u) << what;
    const QWidget& content = *window.findChild<QWidget*>("tab_container");
    for (QWidget* control : controls) {
        const std::string name = what + " " + control->objectName().toStdString();
        EXPECT_TRUE(page.rect().contains(placeIn(*control, page))) << name;
        EXPECT_TRUE(content.rect().contains(placeIn(*control, content))) << name;
        const auto* label = qobject_cast<const QLabel*>(control);
        // Labels that wrap or scale their picture can do with less width than their size hint, so
        // the comparison would tell nothing about them.
        if (label != nullptr && !label->wordWrap() && !label->hasScaledContents()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << name << " cut: " << label->text().toStdString();
        }
        for (QWidget* other : controls) {
            // A container necessarily covers the controls inside it, so pairs of parent and child
            // are passed over. All other pairs must not share a single pixel.
            if (other != control && !control->isAncestorOf(other) && !other->isAncestorOf(control)) {
                EXPECT_FALSE(placeIn(*control, page).intersects(placeIn(*other, page)))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    }
}

// Until the bar has rolled open and the layouts have followed.
void settle(const ts::CollapsibleBar& bar)
{
    // Waits for events instead of spinning. If the panel is enabled already, as after a mere
    // resize, the loop ends at once and the passes below do the work.
    for (int i = 0; i < 5000 && !bar.panel()->isEnabled(); ++i) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Layout requests are posted events, and handling one may post the next, for instance from
    // page to container to window. Several short passes let such a chain run out.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void enlargeFonts(QWidget& window, double factor)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QFont font = widget->font();
        font.setPointSizeF(font.pointSizeF() * factor);
        widget->setFont(font);
    }
}

// Both languages, the design's font and a much larger one: the pages grow to hold their texts, Close and Help
// stay in the window, and the window opens at its design size wherever that is enough.
TEST_F(MainWindowTest, PagesFitTheirTextsInBothLanguagesAndAtALargeFont)
{
    for (const double factor : {1.0, 1.6}) {
        start();
        // Hidden while the fonts change, so the sizes are worked out anew when the bar is shown
        // below.
        form->hide();
        enlargeFonts(*form, factor);
        for (const int language : {0, 1}) {
            form->switchLanguage(language);
            for (const char* bar : {"tab_1", "Tab_5"}) {
                const std::string what = std::to_string(factor) + "/" + std::to_string(language) + "/" + bar;
                form->hide();
                // Opens the bar without the rolling movement, then shows the window with it;
                // settle() afterwards waits until the panel is enabled and the layout has come to
                // rest.
                find<ts::BarContainer>("tab_container")->openAtOnce(find<ts::CollapsibleBar>(bar));
                form->showWithBar(find<ts::CollapsibleBar>(bar));
                settle(*find<ts::CollapsibleBar>(bar));
                expectLaidOut(*find<ts::CollapsibleBar>(bar)->panel(), *form, what);
                for (const char* button : {"close_", "help_"}) {
                    EXPECT_TRUE(form->rect().contains(placeIn(*find<QWidget>(button), *form))) << what << button;
                }
                // The exact size is demanded for the normal font alone. With the larger one the
                // window may have to grow, and the general layout checks above are all that
                // applies.
                if (factor == 1.0) {
                    EXPECT_EQ(form->size(), QSize(540, 436)) << what;
                    const QWidget& view = *form->findChild<QScrollArea*>()->viewport();
                    // At the design size all four headers must be in view without scrolling,
                    // whichever bar is open.
                    for (const char* header : {"tab_1", "tab_2", "tab_3", "Tab_5"}) {
                        EXPECT_TRUE(view.rect().contains(placeIn(*find<QWidget>(header), view))) << what << header;
                    }
                }
            }
        }
        // The next factor needs a window with its original fonts; scaling this one again would
        // multiply the two factors.
        form.reset();
    }
}

// A taller window gives the open bar, and so the engine list, the room; a smaller one takes it back.
TEST_F(MainWindowTest, TheListGrowsWithTheWindow)
{
    start();
    auto* bar = find<ts::CollapsibleBar>("tab_2");
    bar->setCollapsed(false);
    settle(*bar);
    auto* list = find<QTreeView>("LIST_");
    const int designHeight = list->height();
    // All 300 additional pixels must reach the list. If the bars or the strip below kept a part of
    // them, the comparison would be off by that amount.
    form->resize(540, 436 + 300);
    settle(*bar);
    EXPECT_EQ(list->height(), designHeight + 300);
    const QWidget& view = *form->findChild<QScrollArea*>()->viewport();
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // the bar; the 4 after it are the margin that remains to the edge of the view.
    EXPECT_EQ(placeIn(*find<QWidget>("Tab_5"), view).bottom() + 1 + 4, view.height())
        << "the bars reach the bottom of the window";
    form->resize(540, 436);
    settle(*bar);
    EXPECT_EQ(list->height(), designHeight);
}

TEST_F(MainWindowTest, WindowResizesAndThePagesFollow)
{
    start();
    settle(*find<ts::CollapsibleBar>("tab_1"));
    auto* page = find<QWidget>("tab_1_frame");
    const int narrow = page->width();
    // 760 is 220 more than the design width of 540, and the page has to gain exactly these 220.
    form->resize(760, 560);
    settle(*find<ts::CollapsibleBar>("tab_1"));
    EXPECT_EQ(form->size(), QSize(760, 560));
    EXPECT_EQ(page->width(), narrow + 220);
    expectLaidOut(*page, *form, "wide");
    // The last row of the button is 560 - 5 = 555, which leaves rows 556 to 559 free: the same
    // margin of 4 pixels as below the bars.
    EXPECT_EQ(placeIn(*find<QWidget>("close_"), *form).bottom(), 560 - 5) << "the strip stays at the bottom";
    // Far smaller than the content allows. Qt raises the request to the window's minimum size, and
    // the layout checks must still hold there.
    form->resize(100, 100);
    settle(*find<ts::CollapsibleBar>("tab_1"));
    EXPECT_EQ(form->size(), form->minimumSize()) << "no smaller than its content";
    expectLaidOut(*page, *form, "smallest");
}

} // namespace

// The environment is prepared before QApplication is built, because its constructor chooses the
// platform plugin. LC_ALL and LANGUAGE would take precedence over LANG, so they are removed;
// otherwise the language expected at the start would depend on the machine. One application object
// serves all tests, which is why tests put back the palette and variables they change.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "de_DE.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
