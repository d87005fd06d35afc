/*
 * Checks that the data in the program folder fits together: the engine catalogue with its
 * pictures, the preset settings, the help pages and the manual. Each test loads what it needs
 * afresh, so the tests share no state and can run in any order. The engine title ties the data
 * together: it names the picture file, and the settings point to the standard engine by it.
 * Renaming an engine therefore touches the catalogue, the picture and possibly the settings.
 */
#include "catalogue/cataloguefile.h"
#include "common/settingsfile.h"
#include "common/textcodec.h"
#include "quicksearch/searchurl.h"
#include "shippedfiles.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace {

using ts::SearchEngine;
using ts::test::kProgramFolder;
using ts::test::shippedBytes;
using ts::test::shippedCatalogue;

// The eight bytes that start a PNG file. The hex escape ends before 'P', which is not a hex digit.
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Puts the first byte highest: 00 00 00 12 gives 18. The cast keeps bytes from 0x80 up from being
// sign-extended into the higher bits. The caller must make sure that four bytes follow "at".
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Lowers the template but not the word, so callers must pass the word in lower case. An engine
// without a URL counts as an empty template.
bool templateContains(const SearchEngine& engine, std::string_view word)
{
    return ts::text::asciiLower(engine.url.value_or("")).find(word) != std::string::npos;
}

TEST(ShippedCatalogue, OffersRealEnginesOfEveryKind)
{
    const auto engines = shippedCatalogue();
    ASSERT_GE(engines.size(), 15u);
    const auto count = [&](auto predicate) {
        return std::count_if(engines.begin(), engines.end(), predicate);
    };
    EXPECT_EQ(count([](const SearchEngine& e) { return !e.enabled; }), 1) << "all enabled but one";
    EXPECT_EQ(count([](const SearchEngine& e) { return ts::search::isDirectAddressTemplate(e.url.value_or("")); }), 1);
    // The operator families of the options panel act on templates holding these words.
    for (const char* word : {"google", "yahoo"}) {
        EXPECT_GE(count([&](const SearchEngine& e) { return e.enabled && templateContains(e, word); }), 1) << word;
    }
    // Either word will do here, and unlike the two families above, a disabled engine counts as
    // well.
    EXPECT_GE(count([](const SearchEngine& e) { return templateContains(e, "bing") || templateContains(e, "msn"); }),
              1);
    for (const SearchEngine& engine : engines) {
        // Stops the test, since both optionals are dereferenced below.
        ASSERT_TRUE(engine.url && engine.coding) << engine.title;
        EXPECT_EQ(*engine.coding, "UTF-8") << engine.title << ": every shipped site takes UTF-8, which loses nothing";
        EXPECT_NE(engine.url->find(ts::search::kKeyMarker), std::string::npos) << engine.title;
    }
}

TEST(ShippedCatalogue, TitlesAreUniqueAndStorable)
{
    std::set<std::string> folded;
    for (const SearchEngine& engine : shippedCatalogue()) {
        // Titles that differ merely in case count as the same; insert() then reports false.
        EXPECT_TRUE(folded.insert(ts::text::foldCase(engine.title)).second) << "twice: " << engine.title;
        // The editor's title filter refuses the first eight; a "]" cannot stand in a section line.
        EXPECT_EQ(engine.title.find_first_of("\"*/<>?\\|]"), std::string::npos) << engine.title;
        EXPECT_EQ(engine.title, ts::text::trimBlanks(engine.title));
    }
}

TEST(ShippedCatalogue, SectionsHoldTheKeysInWriteBackOrder)
{
    // Reads the sections themselves, because a loaded SearchEngine no longer tells in which order
    // its keys stood.
    const auto document = ts::test::shippedDocument(ts::CatalogueFile::kFileName);
    // Without this, a catalogue with no sections would pass, as the loop would have nothing to
    // check.
    ASSERT_FALSE(document.sections().empty());
    const std::vector<std::string> expected{"URL", "Status", "PIC", "CODING"};
    for (const auto& section : document.sections()) {
        EXPECT_EQ(section.keys(), expected) << section.name();
    }
}

// Goes through the pictures twice: first by name, format and size for each engine, then by
// content, which finds one image saved under two names.
TEST(ShippedCatalogue, EveryEngineHasItsOwnPngPictureOfEighteenPixels)
{
    std::set<std::string> pictures;
    for (const SearchEngine& engine : shippedCatalogue()) {
        ASSERT_TRUE(engine.picture) << engine.title;
        EXPECT_EQ(*engine.picture, engine.title + ".png");
        EXPECT_TRUE(pictures.insert(*engine.picture).second) << "shared picture: " << *engine.picture;
        const std::string bytes = shippedBytes("s_img/" + *engine.picture);
        // 24 bytes are the signature (8), the chunk's length and type (4 each), width (4) and
        // height (4), so the reads below stay in range. A missing picture arrives as an empty
        // string and fails here.
        ASSERT_GE(bytes.size(), 24u) << *engine.picture;
        EXPECT_EQ(bytes.substr(0, 8), kPngSignature) << *engine.picture;
        // IHDR comes first: width and height at bytes 16 and 20.
        EXPECT_EQ(bigEndian32(bytes, 16), 18u) << *engine.picture;
        EXPECT_EQ(bigEndian32(bytes, 20), 18u) << *engine.picture;
    }
    // Identical pictures would make two engines look alike in the popup.
    std::set<std::string> contents;
    for (const std::string& picture : pictures) {
        EXPECT_TRUE(contents.insert(shippedBytes("s_img/" + picture)).second) << "looks like another: " << picture;
    }
}

TEST(ShippedSettings, NameAnEngineOfTheCatalogueAsStandard)
{
    const ts::SettingsFile settings(kProgramFolder);
    const auto engines = shippedCatalogue();
    const auto standard = std::find_if(engines.begin(), engines.end(),
                                       [&](const SearchEngine& e) { return e.title == settings.standardTitle(); });
    // Must stop the test before the end iterator is dereferenced.
    ASSERT_NE(standard, engines.end()) << settings.standardTitle();
    EXPECT_TRUE(standard->enabled);
    // Settings and catalogue must agree on URL and coding, so a change to this engine has to keep
    // both in step.
    EXPECT_EQ(settings.standardUrl(), standard->url);
    EXPECT_EQ(settings.standardCoding(), standard->coding);
}

TEST(ShippedSettings, LeaveLanguageAndQuickGuideToTheFirstStart)
{
    // Asks the file itself whether the key is stored; a getter that supplies a default could not
    // tell.
    const ts::IniFile settings(kProgramFolder + ts::SettingsFile::kFileName);
    // A stored language would override the user's system language at the first start.
    EXPECT_FALSE(settings.hasKey(ts::SettingsFile::kSection, ts::SettingsFile::kLanguage));
    EXPECT_FALSE(settings.hasKey(ts::SettingsFile::kSection, ts::SettingsFile::kInfo));
    const ts::SettingsFile values(kProgramFolder);
    EXPECT_GE(values.iconCount(), ts::SettingsFile::kMinIconCount);
    EXPECT_LE(values.iconCount(), ts::SettingsFile::kMaxIconCount);
    EXPECT_GE(values.opacity(), ts::SettingsFile::kMinOpacity);
    EXPECT_LE(values.opacity(), ts::SettingsFile::kMaxOpacity);
    // The two searches need different hotkeys from the first start on.
    EXPECT_NE(values.quickHotkeyText(), values.standardHotkeyText());
}

TEST(ShippedProgramFolder, HoldsTheDefaultPictureHelpPageAndManual)
{
    // substr() from 0 is legal on an empty string, so a missing file fails the comparison instead
    // of throwing.
    EXPECT_EQ(shippedBytes("s_img/TS_.png").substr(0, 8), kPngSignature);
    // One help page per language, each linking to the other.
    for (const auto& [page, language, other] :
         {std::tuple{"ts_help.htm", "de", "ts_help_en.htm"}, std::tuple{"ts_help_en.htm", "en", "ts_help.htm"}}) {
        const std::string help = shippedBytes(page);
        EXPECT_TRUE(ts::text::isValidUtf8(help)) << page;
        // The std::string is needed because the literal and the tuple's const char* cannot be
        // added to each other.
        EXPECT_NE(help.find(std::string("<html lang=\"") + language + "\">"), std::string::npos) << page;
        EXPECT_NE(help.find(std::string("href=\"") + other + "\""), std::string::npos) << page;
    }
    EXPECT_EQ(shippedBytes("doc/Tapseek_manual.pdf").substr(0, 5), "%PDF-");
}

} // namespace
