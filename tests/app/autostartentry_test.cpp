/*
 * Runs the autostart functions against files in a temporary folder. XDG_CONFIG_HOME points into
 * that folder while a test runs, so entries are written there and not among the user's own. One
 * test takes an entry through creation, a second creation that must change nothing, and deletion;
 * the other writes an entry to a given path and reads back how the program's path was quoted.
 */
#include "app/autostartentry.h"
#include "tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using ts::test::TempFolder;

class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temp.path() + "config")); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
    std::string entryPath() const { return temp.path() + "config/autostart/Tapseek.desktop"; }
    TempFolder temp;
};

TEST_F(AutostartTest, CreateFindAndDelete)
{
    EXPECT_EQ(ts::StartupFolder().toStdString(), temp.path() + "config/autostart");
    EXPECT_FALSE(ts::AutostartShortcutExists("Tapseek"));
    ts::CreateAutostartShortcut("/opt/my programs/tapseek", "Tapseek");
    ASSERT_TRUE(ts::AutostartShortcutExists("Tapseek"));
    const std::string entry = temp.read("config/autostart/Tapseek.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("Exec=\"/opt/my programs/tapseek\" /auto\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Comment=Tapseek\n"), std::string::npos);

    // An existing entry is left alone, even one that starts something else.
    temp.write("config/autostart/Tapseek.desktop", "someone else's");
    ts::CreateAutostartShortcut("/opt/tapseek/tapseek", "Tapseek");
    EXPECT_EQ(temp.read("config/autostart/Tapseek.desktop"), "someone else's");

    ts::DeleteAutostartShortcut("Tapseek");
    EXPECT_FALSE(std::filesystem::exists(entryPath()));
    ts::DeleteAutostartShortcut("Tapseek"); // nothing to delete is no error
}

TEST_F(AutostartTest, SpecialCharactersInThePathAreEscaped)
{
    // The program path here is /opt/a"b$c%d/tapseek. Inside the quoted Exec value the quote and
    // the dollar sign each get a backslash, and the percent sign is doubled, since a single one
    // begins a field code in a desktop entry.
    ASSERT_TRUE(ts::WriteShortcut("/opt/a\"b$c%d/tapseek", QString::fromStdString(entryPath()), "Tapseek"));
    EXPECT_NE(temp.read("config/autostart/Tapseek.desktop").find("Exec=\"/opt/a\\\"b\\$c%%d/tapseek\" /auto\n"),
              std::string::npos);
}

} // namespace
