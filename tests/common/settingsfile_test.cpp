/*
 * Pins down how SettingsFile reads and writes config.dat: what an absent, empty or non-numeric key
 * gives, and the exact bytes the setters leave behind. The reading tests put a [Settings] section
 * on disk through the fixture and query the getters. The writing tests go the other way, calling
 * setters and comparing the raw file text. Getters and setters meet in the file in the temporary
 * folder, so what one call stores the next one reads.
 */
#include "common/settingsfile.h"
#include "common/shortcuttext.h"
#include "common/wholefile.h"
#include "tempfolder.h"

#include <gtest/gtest.h>
#include <string>

namespace ts {
namespace {

class SettingsFileTest : public testing::Test {
protected:
    // Replaces the whole config.dat, so a second call in one test discards what the first call or
    // a setter stored. The section header is added here, and the caller ends each of its lines
    // with \r\n.
    SettingsFile settingsWith(const std::string& lines) const
    {
        m_folder.write("config.dat", "[Settings]\r\n" + lines);
        return SettingsFile(m_folder.path());
    }
    // Gives the text with its line endings intact, which lets the writer tests tell \n from \r\n.
    std::string content() const { return m_folder.read("config.dat"); }

    // GoogleTest builds a new fixture object for each test, so no config.dat carries over from one
    // test to the next.
    test::TempFolder m_folder;
};

TEST_F(SettingsFileTest, EveryKeyHasItsDefaultInAnEmptyDataFolder)
{
    const SettingsFile settings(m_folder.path());
    EXPECT_EQ(settings.ini().path(), m_folder.path() + "config.dat");
    EXPECT_EQ(settings.storedLanguage(), std::nullopt);
    EXPECT_EQ(settings.language(), 0);
    EXPECT_FALSE(settings.infoHidden());
    EXPECT_EQ(settings.iconCount(), 5);
    EXPECT_EQ(settings.opacity(), 100);
    EXPECT_EQ(settings.editorShownValue(), 0);
    EXPECT_FALSE(settings.editorShown());
    // The platform's defaults (Ctrl+Alt+W and Ctrl+Alt+E here, function keys on Windows), as stored.
    EXPECT_EQ(textToShortcut(settings.quickHotkeyText()), keys::kDefaultQuickSearch);
    EXPECT_EQ(textToShortcut(settings.standardHotkeyText()), keys::kDefaultStandardSearch);
    // The placeholders differ: address and coding report ERROR when absent, the title n/a.
    EXPECT_EQ(settings.standardUrl(), "ERROR");
    EXPECT_EQ(settings.standardCoding(), "ERROR");
    EXPECT_EQ(settings.standardTitle(), "n/a");
    // Asking for defaults must not create the file.
    EXPECT_FALSE(fileExists(m_folder.file("config.dat")));
}

TEST_F(SettingsFileTest, StoredLanguageOnlyWhenTheKeyIsPresent)
{
    EXPECT_EQ(settingsWith("lang=7\r\n").storedLanguage(), 7);
    EXPECT_EQ(settingsWith("lang=7\r\n").language(), 7);
    EXPECT_EQ(settingsWith("lang=1\r\n").storedLanguage(), 1);
    EXPECT_EQ(settingsWith("Info=1\r\n").storedLanguage(), std::nullopt);
    // Present but no number: the key exists, so the start-up must not ask the system language.
    EXPECT_EQ(settingsWith("lang=\r\n").storedLanguage(), 0);
}

TEST_F(SettingsFileTest, OnlyOneCountsAsEditorShown)
{
    // The number is kept as stored, but it counts as shown only when it equals 1: 2 and -1 come
    // back unchanged and still mean hidden, while yes is no number and reads as 0.
    const struct {
        const char* stored;
        int value;
        bool shown;
    } cases[] = {{"1", 1, true}, {"0", 0, false}, {"2", 2, false}, {"-1", -1, false}, {"yes", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const SettingsFile settings = settingsWith(std::string("ts_edit_show_=") + c.stored + "\r\n");
        EXPECT_EQ(settings.editorShownValue(), c.value);
        EXPECT_EQ(settings.editorShown(), c.shown);
    }
}

TEST_F(SettingsFileTest, ReadsStoredNumbersWithoutRangeChecks)
{
    // Hexadecimal is accepted: 0x50 is 5 * 16 = 80.
    const SettingsFile settings = settingsWith("OPACITY=0x50\r\nICount=25\r\nInfo=1\r\n");
    EXPECT_EQ(settings.opacity(), 80);
    EXPECT_EQ(settings.iconCount(), 25);
    EXPECT_TRUE(settings.infoHidden());
    EXPECT_FALSE(settingsWith("Info=0\r\n").infoHidden());
    EXPECT_EQ(settingsWith("OPACITY=5\r\n").opacity(), 5);
    // Text that is no number falls back to the key's default, here 100 and not 0.
    EXPECT_EQ(settingsWith("OPACITY=half\r\n").opacity(), 100);
}

TEST_F(SettingsFileTest, StandardEngineKeysAreTrimmedAndMissingOnesReadAsError)
{
    // Spaces, tabs and vertical tabs (\x0B) go from both ends. The blank after the first \x0B also
    // ends the hex escape, which would otherwise take in any hex digit that followed it.
    const SettingsFile settings =
        settingsWith("STD_URL= \t\x0B http://www.example.com/?q=[KEY] \x0B\r\nSTD_CODING=  UTF-8 \r\n");
    EXPECT_EQ(settings.standardUrl(), "http://www.example.com/?q=[KEY]");
    EXPECT_EQ(settings.standardCoding(), "UTF-8");
    EXPECT_EQ(settings.standardTitle(), "n/a");

    EXPECT_EQ(settingsWith("STD_CODING=UTF-8\r\n").standardUrl(), "ERROR");
    // A key that is present but empty gives an empty string; ERROR is kept for a key that is
    // absent.
    EXPECT_EQ(settingsWith("STD_URL=\r\n").standardUrl(), "");
    EXPECT_EQ(settingsWith("STD_URL=x\r\n").standardCoding(), "ERROR");
    EXPECT_EQ(settingsWith("STD_URL_TITLE=Example\r\n").standardTitle(), "Example");
}

TEST_F(SettingsFileTest, HotkeyTextsAreReadAsStored)
{
    const SettingsFile settings = settingsWith("Hot_oha_hot=Umsch+Strg+W\r\nhot_oha_hot_std=Alt+F5\r\n");
    EXPECT_EQ(settings.quickHotkeyText(), "Umsch+Strg+W");
    EXPECT_EQ(settings.standardHotkeyText(), "Alt+F5");
}

TEST_F(SettingsFileTest, SetStandardEngineWritesTheThreeKeysInOrder)
{
    // With no file yet, the setter creates it with the section header, and the lines end in \n.
    const SettingsFile fresh(m_folder.path());
    fresh.setStandardEngine("http://a.example/?q=[KEY]", "UTF-8", "Alpha");
    EXPECT_EQ(content(), "[Settings]\n"
                         "STD_URL=http://a.example/?q=[KEY]\n"
                         "STD_CODING=UTF-8\n"
                         "STD_URL_TITLE=Alpha\n");

    // An existing file keeps its \r\n endings and its other keys. The title is already there and
    // is replaced in place, while the two missing keys are appended at the end of the section.
    const SettingsFile settings = settingsWith("lang=1\r\nSTD_URL_TITLE=Old\r\nICount=9\r\n");
    settings.setStandardEngine("http://b.example/[KEY]", "", "Beta");
    EXPECT_EQ(content(), "[Settings]\r\n"
                         "lang=1\r\n"
                         "STD_URL_TITLE=Beta\r\n"
                         "ICount=9\r\n"
                         "STD_URL=http://b.example/[KEY]\r\n"
                         "STD_CODING=\r\n");
    // The empty coding was written as a key without a value, so it reads back as empty and not as
    // ERROR.
    EXPECT_EQ(settings.standardCoding(), "");
}

TEST_F(SettingsFileTest, WritersStoreTheReadersForms)
{
    // Starting without a file makes the keys appear in the order of the calls below, so reordering
    // the calls changes the expected text.
    const SettingsFile settings(m_folder.path());
    settings.setLanguage(1);
    settings.setInfoHidden();
    settings.setIconCount(12);
    settings.setOpacity(80);
    settings.setEditorShown(true);
    settings.setQuickHotkeyText("Strg+W");
    settings.setStandardHotkeyText("Umsch+Strg+E");
    EXPECT_EQ(content(), "[Settings]\n"
                         "lang=1\n"
                         "Info=1\n"
                         "ICount=12\n"
                         "OPACITY=80\n"
                         "ts_edit_show_=1\n"
                         "Hot_oha_hot=Strg+W\n"
                         "hot_oha_hot_std=Umsch+Strg+E\n");

    // Switching off stores 0 instead of removing the key, and the language written earlier
    // survives the rewrite.
    settings.setEditorShown(false);
    EXPECT_EQ(settings.editorShownValue(), 0);
    EXPECT_EQ(settings.storedLanguage(), 1);
}

} // namespace
} // namespace ts
