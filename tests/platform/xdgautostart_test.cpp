#include "platform/x11/xdgautostart.h"
#include "tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using ts::platform::XdgAutostart;
using ts::test::TempFolder;

class XdgAutostartTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temp.path() + "config")); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
    std::string entryPath() const { return temp.path() + "config/autostart/Tapseek.desktop"; }
    TempFolder temp;
    XdgAutostart autostart;
};

TEST_F(XdgAutostartTest, CreateFindAndDelete)
{
    EXPECT_EQ(XdgAutostart::startupFolder().toStdString(), temp.path() + "config/autostart");
    EXPECT_FALSE(autostart.exists("Tapseek"));
    EXPECT_TRUE(autostart.create("/opt/my programs/tapseek", "Tapseek"));
    ASSERT_TRUE(autostart.exists("Tapseek"));
    const std::string entry = temp.read("config/autostart/Tapseek.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("Exec=\"/opt/my programs/tapseek\" /auto\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Comment=Tapseek\n"), std::string::npos);
    // A session skips the entry once the program is gone, instead of failing to start it at every login.
    EXPECT_NE(entry.find("TryExec=/opt/my programs/tapseek\n"), std::string::npos) << entry;

    // An existing entry is left alone, even one that starts something else.
    temp.write("config/autostart/Tapseek.desktop", "someone else's");
    EXPECT_TRUE(autostart.create("/opt/tapseek/tapseek", "Tapseek"));
    EXPECT_EQ(temp.read("config/autostart/Tapseek.desktop"), "someone else's");

    autostart.remove("Tapseek");
    EXPECT_FALSE(std::filesystem::exists(entryPath()));
    autostart.remove("Tapseek"); // nothing to delete is no error
}

TEST_F(XdgAutostartTest, SpecialCharactersInThePathAreEscaped)
{
    ASSERT_TRUE(XdgAutostart::writeEntry("/opt/a\"b$c%d/tapseek", QString::fromStdString(entryPath()), "Tapseek"));
    const std::string entry = temp.read("config/autostart/Tapseek.desktop");
    EXPECT_NE(entry.find("Exec=\"/opt/a\\\"b\\$c%%d/tapseek\" /auto\n"), std::string::npos) << entry;
    // TryExec is a plain string: no quotes and no field codes, only the backslash is escaped.
    EXPECT_NE(entry.find("\nTryExec=/opt/a\"b$c%d/tapseek\n"), std::string::npos) << entry;
    ASSERT_TRUE(XdgAutostart::writeEntry("/opt/back\\slash/tapseek", QString::fromStdString(entryPath()), "Tapseek"));
    EXPECT_NE(temp.read("config/autostart/Tapseek.desktop").find("\nTryExec=/opt/back\\\\slash/tapseek\n"),
              std::string::npos);
}

// A folder that cannot be made is a refusal, not an entry that seems to be there.
TEST_F(XdgAutostartTest, AnEntryThatCannotBeWrittenIsRefused)
{
    std::filesystem::create_directory(temp.file("config"));
    temp.write("config/autostart", "a file where the folder belongs");
    EXPECT_FALSE(autostart.create("/opt/tapseek/tapseek", "Tapseek"));
    EXPECT_FALSE(autostart.exists("Tapseek"));
}

} // namespace
