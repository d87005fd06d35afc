/*
 * Checks how the data folder is chosen and how the default files get there, against a real
 * directory tree in a temporary folder. The fixture builds a program folder with two data files
 * and nested pictures, plus an empty config home. The tests then call ts::decideFolders and look
 * at both the returned paths and the disk, because that call also creates folders and copies
 * files. A test that needs another starting state changes the tree before the call.
 */
#include "app/datafolder.h"
#include "tempfolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using ts::test::TempFolder;

// A program folder with the defaults the first start copies.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creating the deepest folder also creates "program" and "s_img", which the writes below
        // fill.
        fs::create_directories(program() + "s_img/nested");
        temp.write("program/config.dat", "[Settings]\nICount=7\n");
        temp.write("program/se_data.dat", "[Google]\nURL=x\n");
        temp.write("program/s_img/Google.png", "png");
        temp.write("program/s_img/nested/deep.png", "deep");
        fs::create_directories(temp.path() + "config");
    }
    // Ends in a slash, unlike configHome(): the tests compare paths as plain strings, so the slash
    // must match the one in the returned folders.
    std::string program() const { return temp.path() + "program/"; }
    std::string configHome() const { return temp.path() + "config"; }
    std::string userFolder() const { return configHome() + "/Tapseek/"; }

    TempFolder temp;
};

TEST_F(DataFolderTest, FirstStartCreatesTheUserFolderWithCopies)
{
    const ts::Folders folders = ts::decideFolders("", program(), configHome());
    EXPECT_EQ(folders.dataFolder, userFolder());
    EXPECT_EQ(folders.picturesFolder, userFolder() + "s_img/");
    EXPECT_FALSE(folders.setUpFailed);
    EXPECT_EQ(temp.read("config/Tapseek/config.dat"), "[Settings]\nICount=7\n");
    EXPECT_EQ(temp.read("config/Tapseek/se_data.dat"), "[Google]\nURL=x\n");
    EXPECT_EQ(temp.read("config/Tapseek/s_img/Google.png"), "png");
    EXPECT_EQ(temp.read("config/Tapseek/s_img/nested/deep.png"), "deep");
}

TEST_F(DataFolderTest, UsbKeepsEverythingInTheProgramFolder)
{
    struct Case {
        std::string argument;
        bool inProgramFolder;
    };
    // Only the exact text "/USB" selects the program folder; lower case or a trailing blank counts
    // as a normal start.
    const Case cases[] = {{"/USB", true}, {"/usb", false}, {"/USB ", false}, {"/developer", false}};
    for (const Case& c : cases) {
        const ts::Folders folders = ts::decideFolders(c.argument, program(), configHome());
        EXPECT_EQ(folders.dataFolder == program(), c.inProgramFolder) << c.argument;
        EXPECT_EQ(folders.picturesFolder, folders.dataFolder + "s_img/") << c.argument;
        // The cases without USB create the user folder. Removing it gives each case a first start
        // and keeps the check after the loop meaningful.
        fs::remove_all(userFolder());
    }
    ts::decideFolders("/USB", program(), configHome());
    EXPECT_FALSE(fs::exists(userFolder())); // nothing created or copied
}

TEST_F(DataFolderTest, MissingPicturesFolderIsMadeAgainWithoutTouchingTheFiles)
{
    fs::create_directories(userFolder());
    // The user folder has a config.dat but no s_img, so the missing files are copied while the
    // user's own one stays.
    temp.write("config/Tapseek/config.dat", "mine");
    ts::decideFolders("", program(), configHome());
    EXPECT_EQ(temp.read("config/Tapseek/config.dat"), "mine");
    EXPECT_EQ(temp.read("config/Tapseek/se_data.dat"), "[Google]\nURL=x\n");
    EXPECT_EQ(temp.read("config/Tapseek/s_img/Google.png"), "png");
}

TEST_F(DataFolderTest, ExistingPicturesFolderMeansNoFirstRun)
{
    // An existing s_img, even an empty one, marks the set-up as done: config.dat is missing here
    // and still isn't copied.
    fs::create_directories(userFolder() + "s_img");
    ts::decideFolders("", program(), configHome());
    EXPECT_FALSE(fs::exists(userFolder() + "config.dat"));
    EXPECT_FALSE(fs::exists(userFolder() + "s_img/Google.png"));
}

TEST_F(DataFolderTest, FolderThatCannotBeMadeFallsBackToTheProgramFolder)
{
    // A regular file in place of the config home makes creating a folder below it fail, whatever
    // rights the test runs with.
    temp.write("blocked", "a file where the folder should be");
    const ts::Folders folders = ts::decideFolders("", program(), temp.path() + "blocked");
    EXPECT_TRUE(folders.setUpFailed);
    EXPECT_EQ(folders.dataFolder, program());
    EXPECT_EQ(folders.picturesFolder, program() + "s_img/");

    // An empty config home leaves no place for a user folder and is reported as the same failure.
    const ts::Folders noHome = ts::decideFolders("", program(), "");
    EXPECT_TRUE(noHome.setUpFailed);
    EXPECT_EQ(noHome.dataFolder, program());
}

TEST_F(DataFolderTest, MissingDefaultsAreNoFailure)
{
    fs::remove(program() + "config.dat");
    // With no pictures to copy, s_img must still be made in the user folder.
    fs::remove_all(program() + "s_img");
    const ts::Folders folders = ts::decideFolders("", program(), configHome());
    EXPECT_FALSE(folders.setUpFailed);
    EXPECT_TRUE(fs::is_directory(userFolder() + "s_img"));
    EXPECT_FALSE(fs::exists(userFolder() + "config.dat"));
}

TEST_F(DataFolderTest, FolderCopyNeverOverwrites)
{
    fs::create_directories(temp.path() + "target");
    temp.write("target/Google.png", "user's own");
    // Existing files are skipped one by one: Google.png stays as it was, while the missing
    // nested/deep.png is still copied.
    ts::copyFolder(program() + "s_img/", temp.path() + "target/");
    EXPECT_EQ(temp.read("target/Google.png"), "user's own");
    EXPECT_EQ(temp.read("target/nested/deep.png"), "deep");
}

} // namespace
