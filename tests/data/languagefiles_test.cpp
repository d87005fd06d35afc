/*
 * Holds the two language files of the program folder to the rules their readers rely on. The
 * parameterised tests run once per language: GetParam() gives the file name and index, the
 * shippedfiles helpers or the real lookup functions read the file, and the tests check sections,
 * line form, message keys and component properties. Two plain tests at the end compare the
 * languages with each other and look for left-over German. The one file written is a small
 * settings file in a temporary folder.
 */
#include "common/textcodec.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "shippedfiles.h"
#include "tempfolder.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ts::IniDocument;
using ts::test::kProgramFolder;

// An answer no file holds: a lookup that returns it found no usable text.
constexpr std::string_view kNotFound = "\x01 not found";

// The index is written to config.dat as "lang" below, so it must be the number under which the
// lookup finds this same file.
struct LanguageFile {
    const char* fileName;
    int index;
};
const LanguageFile kLanguageFiles[] = {{ts::language::kGermanFile, 0}, {ts::language::kEnglishFile, 1}};

// GoogleTest finds this by argument-dependent lookup and prints the parameter with it; otherwise a
// failure would show the struct as raw bytes.
void PrintTo(const LanguageFile& file, std::ostream* out)
{
    *out << file.fileName;
}

std::vector<std::string> sectionNames(const IniDocument& document)
{
    std::vector<std::string> names;
    for (const auto& section : document.sections()) {
        names.push_back(section.name());
    }
    return names;
}

class ShippedLanguageFile : public testing::TestWithParam<LanguageFile> {
protected:
    std::string path() const { return kProgramFolder + GetParam().fileName; }
    IniDocument document() const { return ts::test::shippedDocument(GetParam().fileName); }
};

TEST_P(ShippedLanguageFile, HasTheFourSectionsOnce)
{
    // Comparing whole lists makes a missing, added, repeated or moved section fail alike.
    const std::vector<std::string> expected{"INFOS", "Misc", "main_form", "ts_form"};
    EXPECT_EQ(sectionNames(document()), expected);
}

TEST_P(ShippedLanguageFile, IsInTheCanonicalForm)
{
    const std::string text = ts::test::shippedBytes(GetParam().fileName);
    ASSERT_TRUE(ts::text::isValidUtf8(text));
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // In a last line without '\n', end is npos and substr() cuts the huge length to what is
        // left. For "[a]\nb=c" the lines start at 0 and 4, then start becomes 7, the size, and the
        // loop ends.
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        // This has to stop the test: front() and back() below are undefined on an empty line.
        ASSERT_FALSE(line.empty()) << "empty line before byte " << start;
        if (line.front() == '[') {
            // Checking the last character also catches a blank or a carriage return after the
            // bracket.
            EXPECT_EQ(line.back(), ']') << line;
            continue;
        }
        const auto eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        // A blank beside the key would split the readers: the library finds "MSDLG_3 =x", the
        // program does not.
        EXPECT_EQ(ts::text::trimBlanks(line.substr(0, eq)), line.substr(0, eq)) << line;
        EXPECT_GT(ts::text::trimBlanks(line.substr(eq + 1)).size(), 0u) << line;
        EXPECT_NE(line.back(), ' ') << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "one line end style: " << line;
    }
}

// Both deliverables read "Misc": the program keeps values literally, the library by the profile rules.
TEST_P(ShippedLanguageFile, AnswersEveryMessageKeyForBothReaders)
{
    ts::test::TempFolder data;
    // The library finds its language file through this setting, while the program is handed the
    // path, so both end up reading the same file.
    data.write("config.dat", "[Settings]\nlang=" + std::to_string(GetParam().index) + "\n");
    for (const auto& message : ts::language::kAllMessageKeys) {
        const std::string program = ts::language::lookupMessage(path(), kNotFound, message.key);
        const std::string library =
            ts::language::lookupLibraryMessage(kNotFound, message.key, data.path(), kProgramFolder);
        EXPECT_NE(program, kNotFound) << message.key;
        EXPECT_NE(library, kNotFound) << message.key;
        // Texts that follow an engine's title need the blank that separates them from it.
        if (message.builtIn[0] == ' ') {
            // Asked of the program alone, because the profile rules drop leading blanks from the
            // library's answer.
            EXPECT_EQ(program.front(), ' ') << message.key;
        }
    }
}

TEST_P(ShippedLanguageFile, NamesOnlyTextPropertiesOfComponents)
{
    const auto doc = document();
    for (const char* window : {"main_form", "ts_form"}) {
        const auto* section = doc.findSection(window);
        ASSERT_NE(section, nullptr) << window;
        for (const std::string& key : section->keys()) {
            // The first dot splits the key, so "label.Caption" gives "Caption", while
            // "label.Font.Name" would give "Font.Name" and fail.
            const auto dot = key.find('.');
            // A key without "." sets the window's own property; the popup does not take those.
            const std::string property = dot == std::string::npos ? key : key.substr(dot + 1);
            EXPECT_TRUE(property == "Caption" || property == "Hint" || property == "Text") << window << ": " << key;
            EXPECT_TRUE(dot != std::string::npos || std::string(window) == "main_form") << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedLanguageFile, testing::ValuesIn(kLanguageFiles),
                         [](const auto& info) { return std::string(info.param.index == 0 ? "German" : "English"); });

// Key order within a section counts in the comparison, but the map sorts the sections themselves.
// INFOS is left out, so its keys may differ between the languages.
std::map<std::string, std::vector<std::string>> keysBySection(const IniDocument& document)
{
    std::map<std::string, std::vector<std::string>> keys;
    for (const auto& section : document.sections()) {
        if (section.name() != "INFOS") {
            keys[section.name()] = section.keys();
        }
    }
    return keys;
}

TEST(ShippedLanguageFiles, TranslateTheSameKeysInTheSameOrder)
{
    EXPECT_EQ(keysBySection(ts::test::shippedDocument(ts::language::kGermanFile)),
              keysBySection(ts::test::shippedDocument(ts::language::kEnglishFile)));
}

// Left-over German in the English file shows as umlauts; the flag's hint speaks German on purpose, so that a
// German reader finds the way back.
TEST(ShippedLanguageFiles, EnglishTextsHoldNoGermanLetters)
{
    const auto document = ts::test::shippedDocument(ts::language::kEnglishFile);
    for (const auto& section : document.sections()) {
        for (const std::string& key : section.keys()) {
            if (section.name() == "main_form" && key == "de_lang.Hint") {
                continue;
            }
            const std::string value(*section.rawValue(key));
            // In UTF-8, 0xC3 is the first byte of the letters U+00C0 to U+00FF, among them the
            // umlauts and the sharp s: "ü" is C3 BC. An accented letter such as "é" fails here
            // too.
            EXPECT_EQ(value.find_first_of("\xC3"), std::string::npos) << section.name() << ": " << key << "=" << value;
        }
    }
}

} // namespace
