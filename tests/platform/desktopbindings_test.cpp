#include "platform/desktopbindings.h"
#include "platform/wayland/bindingkeytext.h"
#include "platform/wayland/gnomebindings.h"
#include "platform/wayland/swaybindings.h"
#include "tempfolder.h"

#include <QFile>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using ts::KeyCombination;
using ts::platform::DesktopBindings;
using ts::platform::GnomeBindings;
using ts::platform::SwayBindings;
using ts::test::TempFolder;
using Search = DesktopBindings::Search;
namespace keys = ts::keys;

TEST(BindingKeyText, SpellsCombinationsAsEachDesktopReadsThem)
{
    struct Case {
        KeyCombination combination;
        const char* sway;
        const char* gnome;
    };
    const Case cases[] = {
        {keys::kDefaultQuickSearch, "Ctrl+Alt+w", "<Control><Alt>w"},
        {keys::kShift | keys::kCtrl | '7', "Shift+Ctrl+7", "<Shift><Control>7"},
        {keys::kAlt | 0x74, "Alt+F5", "<Alt>F5"},
        {keys::kCtrl | 0x0D, "Ctrl+Return", "<Control>Return"},
        {keys::kCtrl | 0xFF, "", ""}, // a code without a key
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::platform::swayKeyText(c.combination).toStdString(), c.sway);
        EXPECT_EQ(ts::platform::gnomeAccelerator(c.combination).toStdString(), c.gnome);
    }
    EXPECT_EQ(ts::platform::normalizedSwayKeys("Mod1+Control+E"), ts::platform::normalizedSwayKeys("Ctrl+Alt+e"));
    EXPECT_NE(ts::platform::normalizedSwayKeys("Mod4+e"), ts::platform::normalizedSwayKeys("Alt+e"));
}

// GNOME's settings spell one key in many ways; a clash missed here is a key that silently runs the other binding.
TEST(BindingKeyText, ComparesGnomeAcceleratorsAsGnomeReadsThem)
{
    using ts::platform::normalizedGnomeAccelerator;
    const QString ctrlAltW = normalizedGnomeAccelerator("<Control><Alt>w");
    for (const char* same : {"<Primary><Alt>w", "<Alt><Control>W", "<ctrl><mod1>w", " <Control><Alt>w"}) {
        EXPECT_EQ(normalizedGnomeAccelerator(same), ctrlAltW) << same;
    }
    for (const char* other : {"<Control>w", "<Super><Alt>w", "<Control><Alt>e", "<Control><Alt>", "<Control", ""}) {
        EXPECT_NE(normalizedGnomeAccelerator(other), ctrlAltW) << other;
    }
}

TEST(SearchCommand, QuotesOnlyWhatAShellWouldSplit)
{
    EXPECT_EQ(ts::platform::searchCommand("/usr/lib/tapseek/tapseek", Search::Quick),
              "/usr/lib/tapseek/tapseek /quick");
    EXPECT_EQ(ts::platform::searchCommand("/opt/my apps/tapseek", Search::Standard),
              "'/opt/my apps/tapseek' /standard");
    EXPECT_EQ(ts::platform::searchCommand("/home/o'neil/tapseek", Search::Quick), "'/home/o'\\''neil/tapseek' /quick");
}

// A stand-in for swaymsg: writes each call down and answers get_config with the main configuration file, which
// lies where sway looks for it in the test's own home folder.
class SwayBindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "SWAYSOCK"}) {
            saved.emplace_back(name, qgetenv(name));
        }
        qputenv("HOME", QByteArray::fromStdString(temp.path()));
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("SWAYSOCK");
        write(".config/sway/config", "");
        temp.write("swaymsg",
                   "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + temp.file("calls") +
                       "'\nif [ \"$2\" = get_config ]; then\n"
                       "python3 -c 'import json,sys; print(json.dumps({\"config\": open(sys.argv[1]).read()}))' '" +
                       temp.file(".config/sway/config") + "'\nfi\n");
        QFile::setPermissions(QString::fromStdString(temp.file("swaymsg")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        }
    }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(temp.file(name)).parent_path());
        temp.write(name, bytes);
    }
    std::string calls()
    {
        std::string all = temp.read("calls");
        temp.write("calls", "");
        return all;
    }
    QString swaymsg() const { return QString::fromStdString(temp.file("swaymsg")); }
    TempFolder temp;
    std::vector<std::pair<const char*, QByteArray>> saved;
};

TEST_F(SwayBindingsTest, BindsAtRunTimeAndRemovesOnlyItsOwn)
{
    {
        SwayBindings sway("/opt/my apps/tapseek", swaymsg());
        ASSERT_TRUE(sway.bind(Search::Quick, keys::kDefaultQuickSearch));
        EXPECT_EQ(calls(), "-t get_config\nbindsym Ctrl+Alt+w exec /'opt/my apps/tapseek' /quick\n");
        ASSERT_TRUE(sway.bind(Search::Standard, keys::kDefaultStandardSearch));
        calls();
        // A new combination replaces the old binding.
        ASSERT_TRUE(sway.bind(Search::Quick, keys::kCtrl | keys::kAlt | 'Q'));
        EXPECT_EQ(calls(),
                  "unbindsym Ctrl+Alt+w\n-t get_config\nbindsym Ctrl+Alt+q exec /'opt/my apps/tapseek' /quick\n");
        sway.unbind(Search::Standard);
        sway.unbind(Search::Standard);
        EXPECT_EQ(calls(), "unbindsym Ctrl+Alt+e\n");
        EXPECT_EQ(sway.configurationLine(Search::Standard, keys::kDefaultStandardSearch),
                  "bindsym Ctrl+Alt+e exec /'opt/my apps/tapseek' /standard");
    }
    EXPECT_EQ(calls(), "unbindsym Ctrl+Alt+q\n"); // the end removes what is left
}

TEST_F(SwayBindingsTest, LeavesTheConfigurationsBindingsAlone)
{
    write(".config/sway/config",
          "set $mod Mod4\n  bindsym --release Mod1+Control+W exec other\n"
          "bindsym Control+Mod1+e exec /usr/bin/tapseek /standard\n# bindsym Ctrl+Alt+q exec x\n");
    {
        SwayBindings sway("/usr/bin/tapseek", swaymsg());
        EXPECT_FALSE(sway.bind(Search::Quick, keys::kDefaultQuickSearch));      // someone else's
        EXPECT_TRUE(sway.bind(Search::Standard, keys::kDefaultStandardSearch)); // the user's line of ours
        EXPECT_TRUE(sway.bind(Search::Quick, keys::kCtrl | keys::kAlt | 'Q'));  // a comment binds nothing
        EXPECT_EQ(calls(), "-t get_config\n-t get_config\n-t get_config\nbindsym Ctrl+Alt+q exec /usr/bin/tapseek "
                           "/quick\n");
        // The refusal names the configuration's command; our own line and a free key have no holder.
        EXPECT_EQ(sway.holder(keys::kDefaultQuickSearch), "exec other");
        EXPECT_EQ(sway.holder(keys::kDefaultStandardSearch), "");
        EXPECT_EQ(sway.holder(keys::kCtrl | keys::kAlt | 'Z'), "");
        calls();
    }
    EXPECT_EQ(calls(), "unbindsym Ctrl+Alt+q\n");
}

// get_config returns only the main file: a binding in a file it includes is read the way sway reads it, and a
// configuration that cannot be told refuses the combination. HOME is the test's folder; TS_TEST_KEYS names one.
TEST_F(SwayBindingsTest, ReadsTheIncludedFilesAsSwayDoes)
{
    struct Case {
        const char* what;
        const char* main;
        std::vector<std::pair<const char*, const char*>> files; // below HOME
        bool bound;                                             // Ctrl+Alt+e bound at run time
    };
    const Case cases[] = {
        {"a pattern relative to the main file's folder",
         "include config.d/*\n",
         {{".config/sway/config.d/50-user.conf", "bindsym Ctrl+Alt+e exec user\n"}},
         false},
        {"~ and an environment variable",
         "include ~/keys\ninclude $TS_TEST_KEYS\n",
         {{"keys", "bindsym Super+k exec user\n"}, {"more/keys", "bindsym Mod1+Control+e exec user\n"}},
         false},
        {"relative to the including file, with sway's variables in the keys",
         "set $mod Mod1\nset $m Ctrl\ninclude ../../more/keys\n",
         {{"more/keys", "include nested\n"}, {"more/nested", "bindsym $m+$mod+e exec user\n"}},
         false},
        {"a block of bindings and a continued line",
         "include keys\n",
         {{".config/sway/keys", "bindsym {\n  Ctrl+Alt+x exec user\n  Ctrl+Alt+\\\ne exec user\n}\n"}},
         false},
        {"the default mode by its name",
         "include keys\n",
         {{".config/sway/keys", "mode \"default\" {\n  bindsym Ctrl+Alt+e exec user\n}\n"}},
         false},
        {"another mode's binding answers only in that mode",
         "include keys\n",
         {{".config/sway/keys",
           "mode \"resize\" {\n  bindsym Ctrl+Alt+e exec user\n}\nbindsym Ctrl+Alt+r mode resize\n"}},
         true},
        {"files that include each other, and one that is missing",
         "include a\ninclude missing\n",
         {{".config/sway/a", "include b\n"}, {".config/sway/b", "include a\nbindsym Alt+e exec user\n"}},
         true},
        {"a path that sway finds by running a command", "include \"$(touch PWNED)/keys\"\n", {}, false},
        {"a comment and an escaped $ bind nothing",
         "set $e e\n# bindsym Ctrl+Alt+e exec x\nbindsym Ctrl+Alt+\\$e exec x\n",
         {},
         true},
    };
    qputenv("TS_TEST_KEYS", QByteArray::fromStdString(temp.file("more/keys")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(".config/sway/config", c.main);
        for (const auto& [name, text] : c.files) {
            write(name, text);
        }
        {
            SwayBindings sway("/usr/bin/tapseek", swaymsg());
            EXPECT_EQ(sway.bind(Search::Standard, keys::kDefaultStandardSearch), c.bound);
            EXPECT_EQ(calls().find("bindsym Ctrl+Alt+e exec") != std::string::npos, c.bound);
        }
        EXPECT_EQ(calls(), c.bound ? "unbindsym Ctrl+Alt+e\n" : "");
        for (const auto& [name, text] : c.files) {
            EXPECT_EQ(temp.read(name), text); // read, never written
            std::filesystem::remove(temp.file(name));
        }
    }
    EXPECT_FALSE(std::filesystem::exists("PWNED"));
    EXPECT_FALSE(std::filesystem::exists(temp.file(".config/sway/PWNED")));
    qunsetenv("TS_TEST_KEYS");
}

// Where the main file cannot be found (it changed since sway read it), a relative include cannot be followed: the
// combination is refused. Without an include the same answer binds.
TEST_F(SwayBindingsTest, AnIncludeFromAnUnknownFolderRefuses)
{
    write(".config/sway/config", "include keys\n");
    for (const auto& [answer, bound] : {std::pair{"include keys\\\\n# changed since", false},
                                        std::pair{"bindsym Alt+x exec x\\\\n# changed since", true}}) {
        temp.write("swaymsg", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + temp.file("calls") +
                                  "'\necho '{\"config\": \"" + answer + "\"}'\n");
        SwayBindings sway("/usr/bin/tapseek", swaymsg());
        EXPECT_EQ(sway.bind(Search::Standard, keys::kDefaultStandardSearch), bound) << answer;
    }
}

// A program path that sway's parser or the shell would read as more than the path is written so that both read it
// back exactly (the real sway runs it in swaybindings_test); one that no text can name binds nothing.
TEST_F(SwayBindingsTest, APathSwayCannotNameBindsNothing)
{
    const QString paths[] = {
        "/tmp/nl\n\";exec touch PWNED;\"/tapseek",
        QFile::decodeName("/tmp/latin1-\xe9t\xe9/tapseek"), // as the program learns a name that is not UTF-8
        "",
        "tapseek",
    };
    for (const QString& path : paths) {
        SwayBindings sway(path, swaymsg());
        EXPECT_FALSE(sway.bind(Search::Quick, keys::kDefaultQuickSearch)) << path.toStdString();
        EXPECT_EQ(sway.configurationLine(Search::Quick, keys::kDefaultQuickSearch), QString());
    }
    EXPECT_EQ(calls(), "");
    SwayBindings hostile("/tmp/x\";exec touch PWNED;\"/tapseek", swaymsg());
    ASSERT_TRUE(hostile.bind(Search::Quick, keys::kDefaultQuickSearch));
    EXPECT_EQ(calls(), "-t get_config\nbindsym Ctrl+Alt+w exec /'tmp/x\";exec touch PWNED;\"/tapseek' /quick\n");
}

TEST_F(SwayBindingsTest, AnUnreachableSwayBindsNothing)
{
    temp.write("swaymsg", "#!/bin/sh\nexit 1\n");
    SwayBindings sway("/usr/bin/tapseek", swaymsg());
    EXPECT_FALSE(SwayBindings::reachable(swaymsg()));
    EXPECT_FALSE(sway.bind(Search::Quick, keys::kDefaultQuickSearch));
}

// The real gsettings on a settings file of the test's own, with GNOME's schema of custom shortcuts.
class GnomeBindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temp.path()));
        if (!GnomeBindings("/usr/bin/tapseek").reachable()) {
            GTEST_SKIP() << "needs gsettings and GNOME's media-keys schema (gnome-settings-daemon-common)";
        }
    }
    void TearDown() override
    {
        qunsetenv("GSETTINGS_BACKEND");
        qunsetenv("XDG_CONFIG_HOME");
    }
    static QString gsettings(const QStringList& arguments)
    {
        QProcess tool;
        tool.start("gsettings", arguments);
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    static QString list()
    {
        return gsettings({"get", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings"});
    }
    static QString entry(Search search, const char* key)
    {
        return gsettings(
            {"get",
             "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:" + GnomeBindings::bindingPath(search),
             key});
    }
    TempFolder temp;
};

TEST_F(GnomeBindingsTest, AddsAndRemovesOnlyItsOwnCustomShortcuts)
{
    const QString others = "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/']";
    gsettings({"set", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", others});
    {
        GnomeBindings gnome("/opt/my apps/tapseek");
        ASSERT_TRUE(gnome.bind(Search::Quick, keys::kDefaultQuickSearch));
        ASSERT_TRUE(gnome.bind(Search::Standard, keys::kShift | keys::kAlt | 0x74));
        EXPECT_EQ(list(), "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/', "
                          "'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/tapseek-quick/', "
                          "'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/tapseek-standard/']");
        EXPECT_EQ(entry(Search::Quick, "binding"), "'<Control><Alt>w'");
        EXPECT_EQ(entry(Search::Quick, "command"), "\"'/opt/my apps/tapseek' /quick\"");
        EXPECT_EQ(entry(Search::Quick, "name"), "'Tapseek quick search'");
        EXPECT_EQ(entry(Search::Standard, "binding"), "'<Shift><Alt>F5'");
        // Binding again does not add the entry twice.
        ASSERT_TRUE(gnome.bind(Search::Quick, keys::kDefaultStandardSearch));
        EXPECT_EQ(list().count("tapseek-quick"), 1);
        EXPECT_EQ(entry(Search::Quick, "binding"), "'<Control><Alt>e'");
        gnome.unbind(Search::Standard);
        EXPECT_EQ(list().count("tapseek-standard"), 0);
        EXPECT_EQ(entry(Search::Standard, "command"), "''");
    }
    EXPECT_EQ(list(), others); // the end removes what is left, and only that
}

// A run that was killed leaves its entries; the next one removes them even when it binds nothing.
TEST_F(GnomeBindingsTest, LeftoversOfAKilledRunAreRemovedAndOnlyThose)
{
    const QString others = "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/']";
    gsettings({"set", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings",
               "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/', "
               "'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/tapseek-standard/']"});
    gsettings({"set",
               "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:" +
                   GnomeBindings::bindingPath(Search::Standard),
               "command", "'tapseek /standard'"});

    GnomeBindings gnome("/usr/bin/tapseek");
    gnome.removeLeftovers();
    EXPECT_EQ(list(), others);
    EXPECT_EQ(entry(Search::Standard, "command"), "''");
}

// Entries that gsettings prints in double quotes or with escapes, and one whose text holds our path: a reader that
// does not parse the list as GLib does loses or splits them.
TEST_F(GnomeBindingsTest, OtherShortcutsStayByteForByte)
{
    const QString base = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";
    const QString others = "['" + base + "custom0/', \"" + base + "o'clock/\", '" + base + "back\\\\slash/', '" + base +
                           "\u00fc\"q/', \"" + base + "tapseek-quick/', '" + base + "tapseek-standard/\"]";
    gsettings({"set", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", others});
    const QString before = list();
    ASSERT_TRUE(before.contains("o'clock")) << before.toStdString();
    {
        GnomeBindings gnome("/opt/o'clock \"x\"/tapseek");
        ASSERT_TRUE(gnome.bind(Search::Quick, keys::kDefaultQuickSearch));
        ASSERT_TRUE(gnome.bind(Search::Standard, keys::kDefaultStandardSearch));
        EXPECT_EQ(list(), before.chopped(1) + ", '" + base + "tapseek-quick/', '" + base + "tapseek-standard/']");
        EXPECT_TRUE(entry(Search::Quick, "command").endsWith("/tapseek' /quick\""))
            << entry(Search::Quick, "command").toStdString();
        gnome.unbind(Search::Quick);
        EXPECT_EQ(list(), before.chopped(1) + ", '" + base + "tapseek-standard/']");
    }
    EXPECT_EQ(list(), before);

    // The clean-up at the start, after a run that was killed.
    gsettings({"set", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings",
               before.chopped(1) + ", '" + base + "tapseek-quick/']"});
    GnomeBindings("/usr/bin/tapseek").removeLeftovers();
    EXPECT_EQ(list(), before);
}

// gsd-media-keys cannot grab a key that another custom shortcut or the desktop itself holds: the key would run the
// other binding while ours stayed dead. The refusal names the holder; once the other binding moves, the key is
// ours at the next try.
TEST_F(GnomeBindingsTest, AKeyHeldElsewhereIsRefusedWithItsHolderUntilItMoves)
{
    const QString custom = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:"
                           "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";
    gsettings({"set", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings",
               "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/']"});
    gsettings({"set", custom, "name", "'My terminal'"});
    gsettings({"set", custom, "binding", "'<Primary><Alt>W'"});
    gsettings({"set", "org.gnome.shell.keybindings", "toggle-message-tray", "['<Super>v', '<Alt><Control>q']"});
    gsettings({"set", "org.gnome.settings-daemon.plugins.media-keys", "www", "['<Control><Alt>b']"});
    struct Case {
        KeyCombination combination;
        const char* holder;
    };
    const Case cases[] = {
        {keys::kDefaultQuickSearch, "My terminal"},
        {keys::kCtrl | keys::kAlt | 'Q', "org.gnome.shell.keybindings toggle-message-tray"},
        {keys::kCtrl | keys::kAlt | 'B', "org.gnome.settings-daemon.plugins.media-keys www"},
        // GNOME's own default: the window manager switches workspaces with it.
        {keys::kCtrl | keys::kAlt | 0x26, "org.gnome.desktop.wm.keybindings switch-to-workspace-up"},
    };
    GnomeBindings gnome("/usr/bin/tapseek");
    for (const Case& c : cases) {
        EXPECT_FALSE(gnome.bind(Search::Quick, c.combination)) << c.holder;
        EXPECT_EQ(gnome.holder(c.combination).toStdString(), c.holder);
    }
    EXPECT_EQ(list().count("tapseek-quick"), 0) << "nothing written for a refused key";

    gsettings({"set", custom, "binding", "'<Super>t'"});
    EXPECT_EQ(gnome.holder(keys::kDefaultQuickSearch), "");
    ASSERT_TRUE(gnome.bind(Search::Quick, keys::kDefaultQuickSearch));
    EXPECT_EQ(entry(Search::Quick, "binding"), "'<Control><Alt>w'");
    // Our own entry does not count as another's: binding it again keeps it.
    EXPECT_TRUE(gnome.bind(Search::Quick, keys::kDefaultQuickSearch));
}

// A list that GLib cannot read is not written over.
TEST_F(GnomeBindingsTest, AnUnreadableListIsLeftAlone)
{
    temp.write("gsettings", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + temp.file("calls") +
                                "'\n[ \"$1\" = get ] && echo \"['/a/', 'unterminated\"\nexit 0\n");
    QFile::setPermissions(QString::fromStdString(temp.file("gsettings")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        GnomeBindings gnome("/usr/bin/tapseek", QString::fromStdString(temp.file("gsettings")));
        EXPECT_FALSE(gnome.bind(Search::Quick, keys::kDefaultQuickSearch));
        gnome.removeLeftovers();
    }
    EXPECT_EQ(temp.read("calls").find("set org.gnome.settings-daemon.plugins.media-keys custom-keybindings"),
              std::string::npos);
}

} // namespace
