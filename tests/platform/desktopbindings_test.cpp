#include "platform/desktopbindings.h"
#include "platform/wayland/bindingkeytext.h"
#include "platform/wayland/gnomebindings.h"
#include "platform/wayland/swaybindings.h"
#include "tempfolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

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

TEST(SearchCommand, QuotesOnlyWhatAShellWouldSplit)
{
    EXPECT_EQ(ts::platform::searchCommand("/usr/lib/tapseek/tapseek", Search::Quick),
              "/usr/lib/tapseek/tapseek /quick");
    EXPECT_EQ(ts::platform::searchCommand("/opt/my apps/tapseek", Search::Standard),
              "'/opt/my apps/tapseek' /standard");
    EXPECT_EQ(ts::platform::searchCommand("/home/o'neil/tapseek", Search::Quick), "'/home/o'\\''neil/tapseek' /quick");
}

// A stand-in for swaymsg: writes each call down and answers get_config with the configuration file.
class SwayBindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp.write("config", "");
        temp.write("swaymsg",
                   "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + temp.file("calls") +
                       "'\nif [ \"$2\" = get_config ]; then\n"
                       "python3 -c 'import json,sys; print(json.dumps({\"config\": open(sys.argv[1]).read()}))' '" +
                       temp.file("config") + "'\nfi\n");
        QFile::setPermissions(QString::fromStdString(temp.file("swaymsg")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    std::string calls()
    {
        std::string all = temp.read("calls");
        temp.write("calls", "");
        return all;
    }
    QString swaymsg() const { return QString::fromStdString(temp.file("swaymsg")); }
    TempFolder temp;
};

TEST_F(SwayBindingsTest, BindsAtRunTimeAndRemovesOnlyItsOwn)
{
    {
        SwayBindings sway("/opt/my apps/tapseek", swaymsg());
        ASSERT_TRUE(sway.bind(Search::Quick, keys::kDefaultQuickSearch));
        EXPECT_EQ(calls(), "-t get_config\nbindsym Ctrl+Alt+w exec \"'/opt/my apps/tapseek' /quick\"\n");
        ASSERT_TRUE(sway.bind(Search::Standard, keys::kDefaultStandardSearch));
        calls();
        // A new combination replaces the old binding.
        ASSERT_TRUE(sway.bind(Search::Quick, keys::kCtrl | keys::kAlt | 'Q'));
        EXPECT_EQ(calls(), "unbindsym Ctrl+Alt+w\n-t get_config\nbindsym Ctrl+Alt+q exec \"'/opt/my apps/tapseek' "
                           "/quick\"\n");
        sway.unbind(Search::Standard);
        sway.unbind(Search::Standard);
        EXPECT_EQ(calls(), "unbindsym Ctrl+Alt+e\n");
        EXPECT_EQ(sway.configurationLine(Search::Standard, keys::kDefaultStandardSearch),
                  "bindsym Ctrl+Alt+e exec \"'/opt/my apps/tapseek' /standard\"");
    }
    EXPECT_EQ(calls(), "unbindsym Ctrl+Alt+q\n"); // the end removes what is left
}

TEST_F(SwayBindingsTest, LeavesTheConfigurationsBindingsAlone)
{
    temp.write("config", "set $mod Mod4\n  bindsym --release Mod1+Control+W exec other\n"
                         "bindsym Control+Mod1+e exec /usr/bin/tapseek /standard\n# bindsym Ctrl+Alt+q exec x\n");
    {
        SwayBindings sway("/usr/bin/tapseek", swaymsg());
        EXPECT_FALSE(sway.bind(Search::Quick, keys::kDefaultQuickSearch));      // someone else's
        EXPECT_TRUE(sway.bind(Search::Standard, keys::kDefaultStandardSearch)); // the user's line of ours
        EXPECT_TRUE(sway.bind(Search::Quick, keys::kCtrl | keys::kAlt | 'Q'));  // a comment binds nothing
        EXPECT_EQ(calls(), "-t get_config\n-t get_config\n-t get_config\nbindsym Ctrl+Alt+q exec /usr/bin/tapseek "
                           "/quick\n");
    }
    EXPECT_EQ(calls(), "unbindsym Ctrl+Alt+q\n");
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

} // namespace
