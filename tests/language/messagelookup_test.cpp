/*
 * Pins down how a message text is found and prepared, mostly with tables of cases. finishMessage()
 * turns the stored markers into line breaks and rejects texts that are too short; the program's
 * and the library's lookups both give results that follow it, but read the file by different line
 * rules. Further tests cover which language file is chosen, by the stored number or by the
 * system's language at the first start. In the tables a nullptr as expected text stands for the
 * fallback, and SCOPED_TRACE names the failing case.
 */
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "tempfolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace ts::language {
namespace {

// No case stores this text, so getting it back proves that the lookup fell back.
constexpr const char* kFallback = "Eingebauter Text";

struct FinishCase {
    const char* stored;
    const char* expected; // nullptr: the fallback
};

// Both "~~" and "*|*" become "\r\n". The length is then judged without blanks and breaks at the
// ends, and fewer than three characters give the fallback: " ~~ab~~ " comes down to "ab" and
// fails. A text that passes keeps its outer blanks, as "  mit Rand  " shows. Two "*|*" at the very
// start leave one break, while two in the middle leave both.
TEST(FinishMessage, LineBreaksAndShortTexts)
{
    const FinishCase cases[] = {
        {"Erste~~Zweite", "Erste\r\nZweite"},
        {"eins*|*zwei*|*drei", "eins\r\nzwei\r\ndrei"},
        {"*|**|*Wort", "\r\nWort"},
        {"eins*|**|*drei", "eins\r\n\r\ndrei"},
        {"Ende*|*", "Ende\r\n"},
        {"  Vorn*|*hinten  ", "  Vorn\r\nhinten  "},
        {"a~~b*|*c", "a\r\nb\r\nc"},
        {"  mit Rand  ", "  mit Rand  "},
        {"abc", "abc"},
        {"OK", nullptr},
        {"X", nullptr},
        {"", nullptr},
        {"  ~~ ~~\t~~  ", nullptr},
        {" ~~ab~~ ", nullptr},
        {" äö ", nullptr}, // two characters, four bytes
        {"äöü", "äöü"},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(finishMessage(c.stored, kFallback), c.expected != nullptr ? c.expected : kFallback);
    }
}

// The fallback is not trimmed or otherwise prepared, so a built-in text that follows a title keeps
// its leading blank.
TEST(FinishMessage, FallbackIsReturnedAsPassed)
{
    EXPECT_EQ(finishMessage("OK", " schon vorhanden!"), " schon vorhanden!");
}

// Each test gets its own folder, but the cases of one table share it, so a case must overwrite or
// remove what the case before it left.
class LanguageFolder : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_folder.file(name); }
    void write(const std::string& name, const std::string& bytes) const { m_folder.write(name, bytes); }
    const std::string& folder() const { return m_folder.path(); }

private:
    test::TempFolder m_folder;
};

struct ProgramCase {
    const char* name;
    const char* file;
    const char* key;
    const char* expected; // nullptr: the fallback
};

// The program compares section lines and keys in any case but otherwise exactly: "[Misc] " opens
// no section, and "MSDLG_3 " is a different key. The value is whatever follows the first '=', with
// blanks and quotes kept. The search stays within the first [Misc] section, so a key that stands
// in a second one is not found. The byte FC in the last case is not valid UTF-8 and is read as
// Windows-1252 "ü".
TEST_F(LanguageFolder, ProgramReadsByItsOwnLineRules)
{
    const ProgramCase cases[] = {
        {"canonical", "[Misc]\r\nMSDLG_3=Kein Eintrag gewählt!\r\n", "MSDLG_3", "Kein Eintrag gewählt!"},
        {"key in lower case", "[Misc]\r\nmsdlg_3=Kein Eintrag\r\n", "MSDLG_3", "Kein Eintrag"},
        {"section in lower case", "[misc]\r\nMSDLG_3=Kein Eintrag\r\n", "MSDLG_3", "Kein Eintrag"},
        {"leading blanks kept", "[Misc]\r\nMSDLG_3=   drei Worte hier\r\n", "MSDLG_3", "   drei Worte hier"},
        {"quotes kept", "[Misc]\r\nMSDLG_3=\"Zitat\"\r\n", "MSDLG_3", "\"Zitat\""},
        {"blanks around the key count", "[Misc]\r\nMSDLG_3 =Wert\r\n", "MSDLG_3", nullptr},
        {"value holds equals signs", "[Misc]\r\nMSDLG_3=a=b=c\r\n", "MSDLG_3", "a=b=c"},
        {"LF line ends", "[Misc]\nMSDLG_3=Zeile eins~~Zeile zwei\n", "MSDLG_3", "Zeile eins\r\nZeile zwei"},
        {"entry before the first section", "MSDLG_3=vorn\r\n[Misc]\r\n", "MSDLG_3", nullptr},
        {"section line with a trailing blank", "[Misc] \r\nMSDLG_3=Wert\r\n", "MSDLG_3", nullptr},
        {"section line with a leading blank", " [Misc]\r\nMSDLG_3=Wert\r\n", "MSDLG_3", nullptr},
        {"entry of another section", "[main_form]\r\nMSDLG_3=Wert\r\n[Misc]\r\nMSDLG_4=x\r\n", "MSDLG_3", nullptr},
        {"first entry wins", "[Misc]\r\nMSDLG_3=erste\r\nMSDLG_3=zweite\r\n", "MSDLG_3", "erste"},
        {"first section wins", "[Misc]\r\nMSDLG_4=vier\r\n[ts_form]\r\n[Misc]\r\nMSDLG_3=spaet\r\n", "MSDLG_3",
         nullptr},
        {"key missing", "[Misc]\r\nMSDLG_4=vier\r\n", "MSDLG_3", nullptr},
        {"short text", "[Misc]\r\nMSDLG_3=OK\r\n", "MSDLG_3", nullptr},
        {"separators", "[Misc]\r\nMSDLG_3=eins*|*zwei*|*drei\r\n", "MSDLG_3", "eins\r\nzwei\r\ndrei"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[Misc]\r\nMSDLG_3=Wert\r\n", "MSDLG_3", "Wert"},
        {"Windows-1252 umlauts", "[Misc]\r\nMSDLG_25=Hotkeys d\xFCrfen nicht gleich sein!\r\n", "MSDLG_25",
         "Hotkeys dürfen nicht gleich sein!"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the file under the same path, so the table also depends on the lookup
        // reading the file anew.
        write("german.tsl", c.file);
        EXPECT_EQ(lookupMessage(path("german.tsl"), kFallback, c.key), c.expected != nullptr ? c.expected : kFallback);
    }
}

TEST_F(LanguageFolder, ProgramWithoutFileGivesFallback)
{
    // An empty path and a path without a file are treated alike.
    EXPECT_EQ(lookupMessage("", kFallback, "MSDLG_3"), kFallback);
    EXPECT_EQ(lookupMessage(path("english.tsl"), kFallback, "MSDLG_3"), kFallback);
}

// The same entries as above can give other texts here: blanks around key and value go, and so does
// a pair of quotes around the value. The length rule comes afterwards, so " OK " is trimmed to two
// characters and gives the fallback.
TEST_F(LanguageFolder, LibraryReadsByProfileRules)
{
    const ProgramCase cases[] = {
        {"leading blanks dropped", "[Misc]\r\nMSDLG_3=   drei Worte hier\r\n", "MSDLG_3", "drei Worte hier"},
        {"blanks around the key", "[Misc]\r\n  MSDLG_3 = Wert mit Rand \r\n", "MSDLG_3", "Wert mit Rand"},
        {"quotes dropped", "[Misc]\r\nMSDLG_3=\"Zitat\"\r\n", "MSDLG_3", "Zitat"},
        {"key in lower case", "[misc]\r\nerr_text_2=Bitte Text markieren!\r\n", "ERR_TEXT_2", "Bitte Text markieren!"},
        {"line breaks", "[Misc]\r\nERR_TEXT_2=eins~~zwei*|*drei\r\n", "ERR_TEXT_2", "eins\r\nzwei\r\ndrei"},
        {"short text", "[Misc]\r\nERR_TEXT_2= OK \r\n", "ERR_TEXT_2", nullptr},
        {"blanks and breaks only", "[Misc]\r\nERR_TEXT_2=~~ ~~\r\n", "ERR_TEXT_2", nullptr},
        {"key missing", "[Misc]\r\nERR_TEXT_3=drei\r\n", "ERR_TEXT_2", nullptr},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        write("german.tsl", c.file);
        // The first folder is searched for config.dat, the second for the language files; here one
        // folder serves as both.
        EXPECT_EQ(lookupLibraryMessage(kFallback, c.key, folder(), folder()),
                  c.expected != nullptr ? c.expected : kFallback);
    }
}

struct LanguageChoiceCase {
    std::optional<std::string> settings; // nullopt: no settings file
    const char* expected;
};

// Without a settings file, without the key or with a value that is no number, the German file is
// read. A number other than 0 means English, so 7 and -1 do too. The choice follows config.dat as
// it changes between the calls, with no restart in between.
TEST_F(LanguageFolder, LibraryChoosesFileByStoredLanguageAtEveryLookup)
{
    write("german.tsl", "[Misc]\r\nERR_TEXT_2=Deutscher Text\r\n");
    write("english.tsl", "[Misc]\r\nERR_TEXT_2=English text\r\n");
    const LanguageChoiceCase cases[] = {
        {std::nullopt, "Deutscher Text"},
        {"[Settings]\r\nICount=5\r\n", "Deutscher Text"},
        {"[Settings]\r\nlang=0\r\n", "Deutscher Text"},
        {"[Settings]\r\nlang=1\r\n", "English text"},
        {"[Settings]\r\nlang=7\r\n", "English text"},
        {"[Settings]\r\nlang=-1\r\n", "English text"},
        {"[Settings]\r\nlang=englisch\r\n", "Deutscher Text"},
    };
    for (const LanguageChoiceCase& c : cases) {
        SCOPED_TRACE(c.settings.value_or("no settings file"));
        // Otherwise the settings of an earlier case could answer for one that wants none. The
        // result is ignored because the file may not exist.
        std::remove(path("config.dat").c_str());
        if (c.settings) {
            write("config.dat", *c.settings);
        }
        EXPECT_EQ(lookupLibraryMessage(kFallback, "ERR_TEXT_2", folder(), folder()), c.expected);
    }
}

// The chosen language alone counts: with lang=1 and no English file the built-in text is returned,
// although the German file holds the key.
TEST_F(LanguageFolder, LibraryMissingEnglishFileGivesFallback)
{
    write("german.tsl", "[Misc]\r\nERR_TEXT_2=Deutscher Text\r\n");
    write("config.dat", "[Settings]\r\nlang=1\r\n");
    EXPECT_EQ(lookupLibraryMessage(kNoSearchText.builtIn, kNoSearchText.key, folder(), folder()),
              kNoSearchText.builtIn);
}

// The program follows the same rule: index 1 leads to the absent english.tsl, and the German file
// beside it is not tried.
TEST_F(LanguageFolder, ProgramMissingEnglishFileGivesFallback)
{
    write("german.tsl", "[Misc]\r\nMSDLG_3=Kein Eintrag gewählt!\r\n");
    EXPECT_EQ(lookupMessage(languageFilePath(folder(), 1), "Eingebaut", "MSDLG_3"), "Eingebaut");
}

TEST(LanguageFilePath, OnlyZeroIsGerman)
{
    EXPECT_EQ(languageFilePath("/p/", 0), "/p/german.tsl");
    EXPECT_EQ(languageFilePath("/p/", 1), "/p/english.tsl");
    EXPECT_EQ(languageFilePath("/p/", 7), "/p/english.tsl");
    EXPECT_EQ(languageFilePath("/p/", -1), "/p/english.tsl");
}

struct StartCase {
    std::optional<std::string> settings;
    const char* systemLanguage;
    int expected;
};

// A stored "lang" goes before the system's language and is returned as the number it holds, so 7
// stays 7; text or an empty value counts as 0. When the key or the file is missing, the name of
// the system's language decides, in any case and despite blanks around it. A matching beginning is
// not enough: "Deutschland (x)" gives 1, "deutsch (Schweiz)" gives 0.
TEST_F(LanguageFolder, StartLanguage)
{
    const StartCase cases[] = {
        {std::nullopt, "Deutsch (Deutschland)", 0},
        {std::nullopt, "German (Germany)", 0},
        {std::nullopt, "GERMANY x", 0},
        {std::nullopt, "deutsch (Schweiz)", 0},
        {std::nullopt, "Deutsch", 0},
        {std::nullopt, "  Deutsch  ", 0},
        {std::nullopt, "English (United States)", 1},
        {std::nullopt, "Deutschland (x)", 1},
        {std::nullopt, "français (France)", 1},
        {std::nullopt, "", 1},
        {"[Settings]\r\nICount=7\r\n", "Deutsch (Deutschland)", 0},
        {"[Settings]\r\nlang=1\r\n", "Deutsch (Deutschland)", 1},
        {"[Settings]\r\nlang=0\r\n", "English (United States)", 0},
        {"[Settings]\r\nlang=7\r\n", "Deutsch (Deutschland)", 7},
        {"[Settings]\r\nlang=abc\r\n", "English (United States)", 0},
        {"[Settings]\r\nlang=\r\n", "English (United States)", 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::string(c.systemLanguage) + " / " + c.settings.value_or("no settings file"));
        std::remove(path("config.dat").c_str());
        if (c.settings) {
            write("config.dat", *c.settings);
        }
        EXPECT_EQ(chooseStartLanguage(folder(), c.systemLanguage), c.expected);
    }
}

TEST(MessageKeys, KeysAreDistinctAndTextsHoldNoMarkers)
{
    std::set<std::string> keys;
    for (const MessageKey& entry : kAllMessageKeys) {
        SCOPED_TRACE(entry.key);
        // A key used twice would give two messages the same stored text.
        EXPECT_TRUE(keys.insert(entry.key).second);
        const std::string text = entry.builtIn;
        EXPECT_EQ(text.find("~~"), std::string::npos);
        EXPECT_EQ(text.find("*|*"), std::string::npos);
        // A built-in text must survive the lookup untouched when it is also the stored one.
        EXPECT_EQ(finishMessage(text, "x"), text);
    }
    // The quick guide's built-in text must stay on a single line.
    EXPECT_EQ(std::string(kQuickGuideText.builtIn).find('\n'), std::string::npos);
}

} // namespace
} // namespace ts::language
