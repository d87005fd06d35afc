/*
 * Checks reading and rewriting of the search engine catalogue se_data.dat, an INI-style file with
 * one section per engine, and the standard engine kept in config.dat. Tests write raw file text,
 * act through CatalogueFile and compare the resulting text or the loaded engines, so key order,
 * line ends and blanks count. Two ways of writing are told apart: writeBack replaces the sections
 * by a whole list, while writeEngine, renameEngine and removeEngine change one section in place.
 */
#include "catalogue/cataloguefile.h"
#include "catalogue/standardengine.h"
#include "common/writeerror.h"
#include "tempfolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ts {
namespace {

class CatalogueTest : public ::testing::Test {
protected:
    void writeCatalogue(const std::string& text) const { m_folder.write("se_data.dat", text); }
    std::string catalogueText() const { return m_folder.read("se_data.dat"); }
    void writeSettings(const std::string& text) const { m_folder.write("config.dat", text); }
    std::string settingsText() const { return m_folder.read("config.dat"); }
    // Builds a new object for each call, so what a test reads back has come from the file and not
    // from the object that did the writing.
    CatalogueFile catalogue() const { return CatalogueFile(m_folder.path()); }
    const std::string& folder() const { return m_folder.path(); }

private:
    test::TempFolder m_folder;
};

SearchEngine engine(std::string title, std::optional<std::string> url, std::optional<std::string> picture,
                    std::optional<std::string> coding, bool enabled)
{
    // A field of nullopt stands for a key the file lacks, an empty string for a key without a
    // value.
    return SearchEngine{std::move(title), std::move(url), std::move(picture), std::move(coding), enabled};
}

TEST_F(CatalogueTest, WriteBackReplacesSectionsInGivenOrderWithFixedKeyOrder)
{
    writeCatalogue("; shipped catalogue\n"
                   "[A]\nCODING=UTF-8\nURL=http://a.example/?q=[KEY]\nPIC=A.png\nExtra=1\n"
                   "[B]\nPIC=B.png\nURL=http://b.example/[KEY]\n");
    // The list decides the order, so B comes before A. The keys are written as URL, Status, PIC,
    // CODING; Extra is not among the engine's fields and is lost, while the comment ahead of the
    // first section stays.
    catalogue().writeBack({engine("B", "http://b.example/[KEY]", "B.png", "", false),
                           engine("A", "http://a.example/?q=[KEY]", "A.png", "UTF-8", true)});
    EXPECT_EQ(catalogueText(), "; shipped catalogue\n"
                               "[B]\nURL=http://b.example/[KEY]\nStatus=0\nPIC=B.png\nCODING=\n"
                               "[A]\nURL=http://a.example/?q=[KEY]\nStatus=1\nPIC=A.png\nCODING=UTF-8\n");
}

TEST_F(CatalogueTest, WriteBackWritesMissingFieldsEmptyAndKeepsCrLf)
{
    writeCatalogue("[Old]\r\nURL=x\r\n[Older]\r\nURL=y\r\n");
    // Sections missing from the list disappear, the three nullopt fields come out as empty keys,
    // and the new section takes over the CR LF line ends of the old text.
    catalogue().writeBack({engine("Bing", std::nullopt, std::nullopt, std::nullopt, true)});
    EXPECT_EQ(catalogueText(), "[Bing]\r\nURL=\r\nStatus=1\r\nPIC=\r\nCODING=\r\n");
}

TEST_F(CatalogueTest, WriteBackCreatesFileAndRoundTrips)
{
    const std::vector<SearchEngine> engines = {
        engine("Google", "https://g/?q=[KEY]", "Google.png", "UTF-8", true),
        engine("Wörterbuch", "https://w/[KEY]", "Wörterbuch.png", "Ohne", false)};
    catalogue().writeBack(engines);
    const auto loaded = catalogue().load();
    ASSERT_EQ(loaded.size(), 2u);
    for (std::size_t i = 0; i < engines.size(); ++i) {
        EXPECT_EQ(loaded[i].title, engines[i].title);
        EXPECT_EQ(loaded[i].url, engines[i].url);
        EXPECT_EQ(loaded[i].picture, engines[i].picture);
        EXPECT_EQ(loaded[i].coding, engines[i].coding);
        EXPECT_EQ(loaded[i].enabled, engines[i].enabled);
    }
}

// Found by fuzzing: each save dropped one of several leading byte order marks, until a line before the first
// section turned into an engine of its own. Once saved, saving again must not change what the file holds.
TEST_F(CatalogueTest, SavesDoNotChangeAFileWithSeveralByteOrderMarks)
{
    // The two engines are x, whose header is indented behind three marks, and Google. D_CO[ has no
    // closing bracket and must not become a third.
    writeCatalogue("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF  [x]\r\nD_CO[\r\n[Google]\r\nURL=https://g/?q=[KEY]\r\n");
    ASSERT_EQ(catalogue().load().size(), 2u);
    catalogue().writeBack(catalogue().load());
    // The first save may tidy the file; what it leaves is the reference, and three more rounds of
    // load and save must reproduce its titles and addresses.
    const auto saved = catalogue().load();
    ASSERT_EQ(saved.size(), 2u);
    for (int save = 0; save < 3; ++save) {
        catalogue().writeBack(catalogue().load());
        const auto again = catalogue().load();
        ASSERT_EQ(again.size(), saved.size()) << "save " << save;
        for (std::size_t i = 0; i < saved.size(); ++i) {
            EXPECT_EQ(again[i].title, saved[i].title);
            EXPECT_EQ(again[i].url, saved[i].url);
        }
    }
}

// Keywords live under a key of their own that older copies pass over; a write back (every hide of the main window)
// must keep them, and engines without keywords are written exactly as before.
TEST_F(CatalogueTest, KeywordsSurviveWriteBackAndOnlyEnginesWithKeywordsGetTheKey)
{
    writeCatalogue("[Wikipedia]\nURL=https://w/[KEY]\nKEYWORDS= w,  wiki \n[Bing]\nURL=https://b/[KEY]\n");
    const auto loaded = catalogue().load();
    ASSERT_EQ(loaded.size(), 2u);
    // Commas and blanks both separate keywords, and a run of them counts once. Writing back joins
    // the words with one blank, so the value becomes w wiki.
    EXPECT_EQ(loaded[0].keywords, (std::vector<std::string>{"w", "wiki"}));
    EXPECT_TRUE(loaded[1].keywords.empty());

    catalogue().writeBack({loaded[1], loaded[0]});
    EXPECT_EQ(catalogueText(), "[Bing]\nURL=https://b/[KEY]\nStatus=1\nPIC=\nCODING=\n"
                               "[Wikipedia]\nURL=https://w/[KEY]\nStatus=1\nPIC=\nCODING=\nKEYWORDS=w wiki\n");
    EXPECT_EQ(catalogue().load()[1].keywords, (std::vector<std::string>{"w", "wiki"}));
}

TEST_F(CatalogueTest, WriteBackOfOneTitleTwiceKeepsOneSection)
{
    // GOOGLE falls on the section Google: the later values replace the earlier ones, even g.png by
    // an empty PIC, but place and spelling of the first title stay.
    catalogue().writeBack({engine("Google", "1", "g.png", "", true), engine("x", "x", "", "", true),
                           engine("GOOGLE", "2", "", "", false)});
    EXPECT_EQ(catalogueText(), "[Google]\nURL=2\nStatus=0\nPIC=\nCODING=\n[x]\nURL=x\nStatus=1\nPIC=\nCODING=\n");
}

TEST_F(CatalogueTest, RenameKeepsPlaceAndKeys)
{
    writeCatalogue("[A]\nURL=a\n[B]\nURL=b\nPIC=B.png\nStatus=0\nCODING=\n[C]\nURL=c\n");
    catalogue().renameEngine("b", "Beta");
    EXPECT_EQ(catalogueText(), "[A]\nURL=a\n[Beta]\nURL=b\nPIC=B.png\nStatus=0\nCODING=\n[C]\nURL=c\n");
}

TEST_F(CatalogueTest, RenameOrRemoveOfMissingTitleLeavesFileAlone)
{
    // The blanks around the equals sign and at the line's end would show a rewrite that tidies the
    // text.
    const std::string text = "[A]\nURL = a \n";
    writeCatalogue(text);
    catalogue().renameEngine("Z", "Y");
    catalogue().removeEngine("Z");
    EXPECT_EQ(catalogueText(), text);
}

TEST_F(CatalogueTest, RemoveDropsSectionWithItsKeys)
{
    writeCatalogue("[A]\nURL=a\n[B]\nURL=b\nPIC=B.png\n[C]\nURL=c\n");
    catalogue().removeEngine("b");
    EXPECT_EQ(catalogueText(), "[A]\nURL=a\n[C]\nURL=c\n");
}

TEST_F(CatalogueTest, WriteEngineTouchesOnlyGivenKeys)
{
    writeCatalogue("[A]\nURL=a\nPIC=a.png\nStatus=0\n[B]\nURL=b\n");
    // PIC is replaced where it stands, and CODING, not there before, goes to the end of section A.
    // A title not found starts a new section at the end of the file, with the keys in the order
    // given here, unlike writeBack's fixed order.
    catalogue().writeEngine("a", {{"PIC", "neu.png"}, {"CODING", "UTF-8"}});
    catalogue().writeEngine("New", {{"PIC", "New.png"}, {"URL", "n"}, {"CODING", "None"}, {"Status", "1"}});
    EXPECT_EQ(catalogueText(), "[A]\nURL=a\nPIC=neu.png\nStatus=0\nCODING=UTF-8\n[B]\nURL=b\n"
                               "[New]\nPIC=New.png\nURL=n\nCODING=None\nStatus=1\n");
}

TEST_F(CatalogueTest, StatusOnlyZeroDisables)
{
    struct Case {
        const char* line; // nullptr: no Status key
        bool enabled;
    };
    // A value that reads as zero disables, in decimal or as hex with 0x or $. Text that is no
    // number, an empty value and a missing key leave the engine enabled.
    const Case cases[] = {
        {"Status=0", false}, {"Status= 0 ", false}, {"Status=0x0", false}, {"Status=$0", false}, {"Status=1", true},
        {"Status=2", true},  {"Status=0x1", true},  {"Status=yes", true},  {"Status=", true},    {nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line != nullptr ? c.line : "no Status");
        writeCatalogue(std::string("[E]\nURL=u\n") + (c.line != nullptr ? c.line : "") + "\n");
        const auto engines = catalogue().load();
        ASSERT_EQ(engines.size(), 1u);
        EXPECT_EQ(engines[0].enabled, c.enabled);
    }
}

TEST_F(CatalogueTest, SectionWithOnlyUrl)
{
    writeCatalogue("[Bing]\nURL= http://www.bing.com/search?q=[KEY] \n");
    const auto engines = catalogue().load();
    ASSERT_EQ(engines.size(), 1u);
    EXPECT_EQ(engines[0].title, "Bing");
    EXPECT_EQ(engines[0].url, "http://www.bing.com/search?q=[KEY]");
    EXPECT_TRUE(engines[0].enabled);
    EXPECT_EQ(engines[0].picture, std::nullopt);
    EXPECT_EQ(engines[0].coding, std::nullopt);
}

TEST_F(CatalogueTest, NoSectionsOrNoFileIsEmpty)
{
    EXPECT_TRUE(catalogue().load().empty());
    writeCatalogue("; nothing here\nURL=http://x/[KEY]\n\n");
    EXPECT_TRUE(catalogue().load().empty());
}

TEST_F(CatalogueTest, TitleLookupIgnoresCaseAndFindsFirst)
{
    // The second Google section differs in case alone, so lookups stop at the first and load()
    // leaves the second out: two engines come from three sections.
    writeCatalogue("[Google]\nURL=eins\n[Bing]\nURL=b\n[GOOGLE]\nURL=zwei\n");
    EXPECT_TRUE(catalogue().titleExists("google"));
    EXPECT_TRUE(catalogue().titleExists("BING"));
    EXPECT_FALSE(catalogue().titleExists("Yahoo"));
    EXPECT_EQ(catalogue().readKey("google", "url"), "eins");
    EXPECT_EQ(catalogue().readKey("Bing", "PIC"), std::nullopt);
    EXPECT_EQ(catalogue().readKey("Yahoo", "URL"), std::nullopt);

    const auto engines = catalogue().load();
    ASSERT_EQ(engines.size(), 2u);
    EXPECT_EQ(engines[0].title, "Google");
    EXPECT_EQ(engines[0].url, "eins");
    EXPECT_EQ(engines[1].title, "Bing");
}

// A section header loses its outer blanks when it is read, so a title must be looked up the same way: else
// " Google" would be added beside "Google", hidden by it at once and lost at the next write back.
TEST_F(CatalogueTest, TitlesCompareAsTheFileFindsSections)
{
    writeCatalogue("[Google]\nURL=g\n");
    for (const std::string padded : {" Google", "Google\t", " \tgoogle  "}) {
        EXPECT_TRUE(catalogue().titleExists(padded)) << padded;
        EXPECT_EQ(catalogue().readKey(padded, "URL"), "g") << padded;
    }
    // Padded titles hit the existing section or are trimmed when a header is written: the first
    // call adds PIC to Google, the second creates [Bing], and the rename finds Bing and writes
    // [Yahoo].
    catalogue().writeEngine(" Google", {{"PIC", "g.png"}});
    catalogue().writeEngine(" Bing ", {{"URL", "b"}});
    catalogue().renameEngine("Bing\t", " Yahoo ");
    EXPECT_EQ(catalogueText(), "[Google]\nURL=g\nPIC=g.png\n[Yahoo]\nURL=b\n");
    catalogue().removeEngine("  yahoo");
    EXPECT_EQ(catalogueText(), "[Google]\nURL=g\nPIC=g.png\n");
    EXPECT_FALSE(catalogue().titleExists("Goo gle"));
    // A carriage return inside a section name stays part of the name, as the file reads it.
    writeCatalogue("[A\rB]\nURL=cr\n");
    ASSERT_EQ(catalogue().load().size(), 1u);
    EXPECT_TRUE(catalogue().titleExists(catalogue().load().front().title));
    EXPECT_EQ(catalogue().readKey("A\rB", "URL"), "cr");
}

TEST_F(CatalogueTest, WindowsFileWithUmlauts)
{
    // \xF6 is an o umlaut in the Western Windows code page and not valid UTF-8 at this place. The
    // title is expected as UTF-8, and the lookup matches the capital umlaut too.
    writeCatalogue("[W\xF6rterbuch]\r\nURL=http://w/[KEY]\r\nCODING=Ohne\r\n");
    const auto engines = catalogue().load();
    ASSERT_EQ(engines.size(), 1u);
    EXPECT_EQ(engines[0].title, "Wörterbuch");
    EXPECT_TRUE(catalogue().titleExists("WÖRTERBUCH"));
}

TEST_F(CatalogueTest, StandardEngineIsACopy)
{
    EXPECT_EQ(standardEngineTitle(folder()), "n/a");
    writeCatalogue("[A]\nURL=a\n[Bing]\nURL=http://b/[KEY]\nPIC=Bing.png\nCODING=UTF-8\n");
    const auto engines = catalogue().load();
    ASSERT_EQ(engines.size(), 2u);
    // Copies address, coding and title into config.dat, so Bing stays the standard engine after
    // its section is removed and the rest is rewritten.
    setStandardEngine(folder(), engines[1]);
    const std::string expected = "[Settings]\nSTD_URL=http://b/[KEY]\nSTD_CODING=UTF-8\nSTD_URL_TITLE=Bing\n";
    EXPECT_EQ(settingsText(), expected);

    catalogue().removeEngine("Bing");
    catalogue().writeBack({engine("A", "changed", "", "", false)});
    EXPECT_EQ(settingsText(), expected);
    EXPECT_EQ(standardEngineTitle(folder()), "Bing");
}

TEST_F(CatalogueTest, StandardEngineWithoutCodingWritesEmptyCoding)
{
    writeSettings("[Settings]\nlang=0\nSTD_CODING=UTF-8\n");
    writeCatalogue("[Bing]\nURL=http://b/[KEY]\n");
    // The Bing section has no CODING, and the old UTF-8 must still be cleared, or it would stay
    // paired with Bing's address. STD_CODING keeps its place after lang; the two new keys follow.
    setStandardEngine(folder(), catalogue().load().at(0));
    EXPECT_EQ(settingsText(), "[Settings]\nlang=0\nSTD_CODING=\nSTD_URL=http://b/[KEY]\nSTD_URL_TITLE=Bing\n");
}

// Root ignores file modes, so the write is tried by an unprivileged child.
TEST_F(CatalogueTest, FailedWriteLeavesFileUnchanged)
{
    const std::string text = "[A]\nURL=a\n[B]\nURL=b\n";
    writeCatalogue(text);
    // Lets the child enter the folder and read the catalogue while its write is refused.
    ASSERT_EQ(::chmod(folder().c_str(), 0755), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(3);
        }
        // The exit code carries the outcome to the parent: 0 for the expected WriteError, 1 for a
        // write that went through, 2 for another exception, 3 if the ids could not be changed.
        // _exit skips destructors and exit handlers, so the child does not tear down its copy of
        // the fixture while the parent still needs the folder.
        try {
            catalogue().writeBack({engine("B", "b", "", "", true)});
        } catch (const WriteError&) {
            ::_exit(0);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(catalogueText(), text);
}

} // namespace
} // namespace ts
