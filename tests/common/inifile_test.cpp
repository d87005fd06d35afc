/*
 * Pins down how settings and catalogue files are read and written, through IniFile on real files
 * and IniDocument on text in memory. Most tests put exact bytes on disk, call IniFile and compare
 * the value returned or the whole file afterwards, so that a change to a neighbouring line shows
 * up as well. Later ones cover links, pipes and folders in the file's place. The last two run
 * their calls through runUnprivileged, since root passes over permission bits.
 */
#include "common/inidocument.h"
#include "common/inifile.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "tempfolder.h"
#include "unprivileged.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ts {
namespace {

// GoogleTest makes a new fixture object for each test, so each starts with a folder of its own and
// no config.dat until fileWith() writes one.
class IniFileTest : public testing::Test {
protected:
    IniFile fileWith(const std::string& bytes) const
    {
        m_folder.write("config.dat", bytes);
        return IniFile(path());
    }
    std::string path() const { return m_folder.file("config.dat"); }
    std::string content() const { return m_folder.read("config.dat"); }

    test::TempFolder m_folder;
};

TEST_F(IniFileTest, ReadsIntegersInDecimalAndHexadecimal)
{
    // No row stores -99, so this value can only come from the fallback.
    constexpr std::int32_t def = -99;
    // Quotes and blanks go first, then the prefix picks the base: '0x10' in quotes gives 16.
    // Hexadecimal digits fill 32 bits as a pattern, so $FFFFFFFF is -1, whereas decimal 2147483648
    // is one past the maximum and gives the default. Leading zeros do not count towards the size,
    // so 0x0000000050 is still 80, but 0x100000000 needs 33 bits and is refused.
    const struct {
        std::string stored;
        std::int32_t expected;
    } cases[] = {
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"  42  ", 42},
        {"\"42\"", 42},
        {"0x50", 80},
        {"0X50", 80},
        {"$50", 80},
        {"$ff", 255},
        {"'0x10'", 16},
        {"0x7FFFFFFF", std::numeric_limits<std::int32_t>::max()},
        {"$FFFFFFFF", -1},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"0x", def},
        {"$", def},
        {"0x1G", def},
        {"$-5", def},
        {"", def},
        {"abc", def},
        {"12abc", def},
        {"4 2", def},
        {"2147483648", def},
        {"0x100000000", def},
        {"00000000080", 80},
        {"0x0000000050", 80},
        {"99999999999999999999", def},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.stored + "\"");
        EXPECT_EQ(fileWith("[S]\nk=" + c.stored + "\n").readInteger("S", "k", def), c.expected);
    }
}

TEST_F(IniFileTest, ReadsTextWithoutSurroundingBlanksAndOneEnclosingPairOfQuotes)
{
    // Outer blanks are cut before the quotes, and just one pair of quotes goes, so blanks or other
    // quotes inside it stay. The pair needs two equal marks: a lone quote is both first and last
    // character and must not be taken for a pair.
    const struct {
        std::string stored;
        std::string expected;
    } cases[] = {
        {"plain", "plain"},
        {"  padded  ", "padded"},
        {"\t tabbed \t", "tabbed"},
        {"\"double quoted\"", "double quoted"},
        {"'single quoted'", "single quoted"},
        {" \" inner blanks \" ", " inner blanks "},
        {"\"\"", ""},
        {"\"'nested'\"", "'nested'"},
        {"\"opening only", "\"opening only"},
        {"'opening only", "'opening only"},
        {"closing only\"", "closing only\""},
        {"\"mixed'", "\"mixed'"},
        {"\"", "\""},
        {"http://x.example/?q=[KEY]&a=b", "http://x.example/?q=[KEY]&a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(fileWith("[S]\nk=" + c.stored + "\n").readText("S", "k", "def"), c.expected);
    }
}

TEST_F(IniFileTest, CutsLongValuesAt2047Characters)
{
    // 2046 letters put the next character exactly on the limit: ä is the 2047th and stays with
    // both its bytes, 2048 bytes in all, while b and c go. The euro sign takes three bytes in
    // UTF-8, so 2047 of them make 6141 bytes.
    const std::string a2046(2046, 'a');
    std::string euro2048;
    for (int i = 0; i < 2048; ++i) {
        euro2048 += "€";
    }
    const struct {
        std::string stored;
        std::string expected;
    } cases[] = {
        {std::string(3000, 'a'), std::string(2047, 'a')},
        {std::string(2047, 'a'), std::string(2047, 'a')},
        // Counted in characters: the multi-byte character that is the 2047th stays whole.
        {a2046 + "äbc", a2046 + "ä"},
        {euro2048, euro2048.substr(0, 2047 * 3)},
    };
    for (const auto& c : cases) {
        const std::string read = fileWith("[S]\nk=" + c.stored + "\n").readText("S", "k", "");
        EXPECT_EQ(read.size(), c.expected.size());
        EXPECT_EQ(read, c.expected);
    }
}

TEST_F(IniFileTest, AnEmptyValueIsPresent)
{
    // An empty value is still text, so readText gives the empty string and not its default; it is
    // no number, so readInteger and readBool do fall back.
    const IniFile ini = fileWith("[S]\nempty=\nblanks=   \n");
    for (const char* key : {"empty", "blanks"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(ini.hasKey("S", key));
        EXPECT_EQ(ini.readText("S", key, "def"), "");
        EXPECT_EQ(ini.readInteger("S", key, 5), 5);
        EXPECT_TRUE(ini.readBool("S", key, true));
    }
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    const IniFile missingFile(m_folder.file("nothing.dat"));
    EXPECT_EQ(missingFile.readText("S", "k", "def"), "def");
    EXPECT_EQ(missingFile.readInteger("S", "k", 7), 7);
    EXPECT_FALSE(missingFile.hasKey("S", "k"));
    EXPECT_FALSE(fileExists(missingFile.path())); // reading creates nothing

    // An entry before the first section belongs to none, a commented line is no key with or
    // without its semicolon, and neither is a line without an equals sign. The k in [T] must not
    // answer for [S].
    const IniFile ini = fileWith("before=1\n[S]\n; commented=1\nno equals sign\n[T]\nk=1\n");
    const struct {
        const char* section;
        const char* key;
    } absent[] = {
        {"Missing", "k"},     {"S", "k"},         {"S", "before"},
        {"S", "; commented"}, {"S", "commented"}, {"S", "no equals sign"},
    };
    for (const auto& c : absent) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_FALSE(ini.hasKey(c.section, c.key));
        EXPECT_EQ(ini.readText(c.section, c.key, "def"), "def");
    }
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCase)
{
    const IniFile ini = fileWith("[SeTTings]\r\n  ICount  =  7  \r\n");
    EXPECT_EQ(ini.readInteger("settings", "icount", 0), 7);
    EXPECT_EQ(ini.readInteger("SETTINGS", "ICOUNT", 0), 7);
}

TEST_F(IniFileTest, ReadsAWindows1252FileAsUtf8TextWithItsLettersMatchedWithoutCase)
{
    // The bytes C4, DC, 8A, FC and 80 are Ä, Ü, Š, ü and € in Windows-1252, and here they form no
    // valid UTF-8. A hex escape swallows every hex digit that follows, so a letter from a to f
    // right behind one would need a split literal.
    const IniFile ini = fileWith("[\xC4PFEL]\r\nSchl\xDC\x8Asel=Gr\xFCn \x80\r\n");
    EXPECT_EQ(ini.readText("äpfel", "schlüšsel", "def"), "Grün €");
    EXPECT_EQ(ini.readText("ÄPFEL", "SCHLÜŠSEL", "def"), "Grün €");
    EXPECT_EQ(ini.readText("apfel", "schlüšsel", "def"), "def");
}

// Engine titles are section names, and nothing keeps square brackets out of a title.
TEST_F(IniFileTest, ASectionNameWithSquareBracketsIsFoundAgain)
{
    const IniFile ini = fileWith("");
    ini.writeText("Foo [beta]", "URL", "a");
    ini.writeText("foo [BETA]", "PIC", "b");
    EXPECT_EQ(content(), "[Foo [beta]]\nURL=a\nPIC=b\n");
    EXPECT_EQ(ini.readText("Foo [beta]", "URL", "def"), "a");
    // The name runs to the last bracket of the line; ending it at the first closing one would give
    // this shorter name.
    EXPECT_FALSE(ini.hasKey("Foo [beta", "URL"));
}

TEST_F(IniFileTest, TheFirstOfDuplicateKeysAndSectionsIsReadAndWritten)
{
    const IniFile ini = fileWith("[S]\nk=first\nk=second\n[s]\nk=other section\n");
    EXPECT_EQ(ini.readText("S", "k", ""), "first");
    ini.writeText("S", "K", "new");
    EXPECT_EQ(content(), "[S]\nk=new\nk=second\n[s]\nk=other section\n");
}

TEST_F(IniFileTest, ReadsBooleansAsIntegers)
{
    // Each text is read with both defaults: equal results mean the value was parsed, results that
    // follow the default mean it was not a number. So 0x0 is false either way, while yes and true
    // merely give back the default.
    const struct {
        std::string stored;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    } cases[] = {
        {"1", true, true},  {"0", false, false},  {"2", true, true},     {"-1", true, true}, {"0x0", false, false},
        {"$1", true, true}, {"yes", false, true}, {"true", false, true}, {"", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const IniFile ini = fileWith("[S]\nb=" + c.stored + "\n");
        EXPECT_EQ(ini.readBool("S", "b", false), c.whenDefaultFalse);
        EXPECT_EQ(ini.readBool("S", "b", true), c.whenDefaultTrue);
    }
    const IniFile ini = fileWith("[S]\n");
    EXPECT_FALSE(ini.readBool("S", "missing", false));
    EXPECT_TRUE(ini.readBool("S", "missing", true));
}

TEST_F(IniFileTest, WritesIntegersAndBooleansAsDecimalText)
{
    const IniFile ini = fileWith("");
    ini.writeInteger("S", "n", -5);
    ini.writeBool("S", "yes", true);
    ini.writeBool("S", "no", false);
    EXPECT_EQ(content(), "[S]\nn=-5\nyes=1\nno=0\n");
}

// Comments, blank lines and odd lines around the entries; every write must leave them as they are.
const char* const kLines[] = {
    "; written by hand",
    "",
    "[Settings]",
    "lang=0",
    "  odd line without equals sign ",
    "; comment=with equals",
    "ICount = 7",
    "",
    "[Other]",
    "lang=5",
    "   ",
};

std::string joined(const std::vector<std::string>& lines, const std::string& eol)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + eol;
    }
    return text;
}

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLineAndKeepTheLineEnds)
{
    for (const std::string eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol == "\n" ? "LF" : "CR LF");
        const std::vector<std::string> original(std::begin(kLines), std::end(kLines));
        const IniFile ini = fileWith(joined(original, eol));

        ini.writeText("SETTINGS", "LANG", "1");
        std::vector<std::string> expected = original;
        expected[3] = "lang=1";
        EXPECT_EQ(content(), joined(expected, eol));

        ini.writeText("Settings", "Info", "1");
        expected.insert(expected.begin() + 7, "Info=1"); // behind the last entry, before the blank line
        EXPECT_EQ(content(), joined(expected, eol));

        ini.writeInteger("New", "k", 3);
        expected.push_back("[New]");
        expected.push_back("k=3");
        EXPECT_EQ(content(), joined(expected, eol));

        ini.writeText("other", "added", "x");
        expected.insert(expected.begin() + 11, "added=x");
        EXPECT_EQ(content(), joined(expected, eol));
    }
}

TEST_F(IniFileTest, AWriteCreatesAMissingFile)
{
    const IniFile ini(path());
    ini.writeText("Settings", "lang", "1");
    EXPECT_EQ(content(), "[Settings]\nlang=1\n");
}

TEST_F(IniFileTest, AWriteEndsTheLastLine)
{
    // The last line has no end; appending without adding one first would give a=1b=2.
    const IniFile ini = fileWith("[S]\na=1");
    ini.writeText("S", "b", "2");
    EXPECT_EQ(content(), "[S]\na=1\nb=2\n");
}

TEST_F(IniFileTest, AWriteToAWindows1252FileStoresTheSameTextAsUtf8)
{
    const IniFile ini = fileWith("[\xC4pfel]\r\nk=\xFC\r\n");
    ini.writeText("äpfel", "n", "ö");
    EXPECT_EQ(content(), "[Äpfel]\r\nk=ü\r\nn=ö\r\n");
}

TEST_F(IniFileTest, AValueWithLineBreaksCannotPlantLinesOfItsOwn)
{
    const IniFile ini = fileWith("[S]\nk=old\n");
    // Carriage return and line feed each turn into one blank, hence the two blanks on either side
    // of [Evil], which stays part of the value.
    ini.writeText("S", "k", "x\r\n[Evil]\r\nk=1");
    EXPECT_EQ(ini.readText("S", "k", ""), "x  [Evil]  k=1");
    EXPECT_FALSE(ini.hasKey("Evil", "k"));
    EXPECT_EQ(content(), "[S]\nk=x  [Evil]  k=1\n");
}

// A catalogue written as UTF-8 into which one Windows byte came (by hand, by another tool): a write back keeps
// every UTF-8 line as it was and stores the stray line as UTF-8 too.
TEST_F(IniFileTest, OneStrayWindowsByteDoesNotTurnTheOtherLinesIntoMojibake)
{
    // E9 makes the third line invalid as UTF-8, so the encoding has to be settled line by line;
    // taking the whole file for Windows-1252 would turn the two bytes of Ä into two characters,
    // and [Äpfel] would no longer be found.
    const IniFile ini =
        fileWith("[Äpfel]\r\nURL=https://a.example/?q=[KEY]\r\n[Caf\xE9]\r\nURL=c\r\n[Öl]\r\nURL=o\r\n");
    EXPECT_EQ(ini.readText("äpfel", "URL", ""), "https://a.example/?q=[KEY]");
    EXPECT_EQ(ini.readText("Café", "URL", ""), "c");

    ini.writeText("Öl", "Status", "1");

    EXPECT_EQ(content(),
              "[Äpfel]\r\nURL=https://a.example/?q=[KEY]\r\n[Café]\r\nURL=c\r\n[Öl]\r\nURL=o\r\nStatus=1\r\n");
}

// A FIFO would block the read until some other program writes into it, and a device may never end; both are
// passed over as if the file were missing, and a write never replaces them.
TEST_F(IniFileTest, OnlyRegularFilesAreReadAndNothingElseIsReplaced)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a FIFO",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"a link to a device",
         [](const std::string& path) {
             std::filesystem::create_symlink("/dev/zero", path);
         }},
        {"a folder",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const std::string path = folder.file("se_data.dat");
        c.make(path);
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        const IniFile ini(path);

        EXPECT_EQ(ini.readText("Google", "URL", "none"), "none");
        EXPECT_TRUE(ini.load().sections().empty());
        EXPECT_THROW(ini.writeText("Google", "URL", "u"), WriteError);

        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // A save that renamed a new file into place would change the inode even if the mode looked
        // the same. Since lstat was used, the link itself is compared and not the device behind
        // it.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"se_data.dat"});
    }
}

// A catalogue kept elsewhere (a synchronised folder) through a link stays there: the link is written through.
TEST_F(IniFileTest, AWriteGoesThroughALinkToItsTarget)
{
    struct Case {
        const char* what;
        std::string linkTarget; // relative to the folder of the link, as ln -s would store it
        std::string targetFile; // under the test folder
    };
    const Case cases[] = {
        {"a relative link", "../store/se_data.dat", "store/se_data.dat"},
        {"a link to a link", "../store/link2", "store/se_data.dat"},
        {"an absolute link", "", "store/se_data.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        std::filesystem::create_directory(folder.file("data"));
        std::filesystem::create_directory(folder.file("store"));
        folder.write("store/se_data.dat", "[Äpfel]\nURL=a\n");
        std::filesystem::create_symlink("se_data.dat", folder.file("store/link2"));
        const std::string link = folder.file("data/se_data.dat");
        // An empty linkTarget stands for the absolute path, which is known only once the temporary
        // folder exists. A relative one is resolved from data/, so ../store/link2 leads to
        // store/link2 and from there to store/se_data.dat.
        std::filesystem::create_symlink(c.linkTarget.empty() ? folder.file(c.targetFile) : c.linkTarget, link);

        IniFile(link).writeText("Äpfel", "Status", "0");

        // Renaming a new file over the link would leave a plain file in data/ and the old text in
        // store/; the listings also show that no temporary file stays in either folder.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(folder.read(c.targetFile), "[Äpfel]\nURL=a\nStatus=0\n");
        EXPECT_EQ(test::folderEntries(folder.file("data")), std::vector<std::string>{"se_data.dat"});
        EXPECT_EQ(test::folderEntries(folder.file("store")), (std::vector<std::string>{"link2", "se_data.dat"}));
    }
}

TEST(IniDocument, TextComesBackByteForByte)
{
    // The second text packs in lines a parser might drop or tidy: an entry before any section,
    // blanks around the equals sign, an unclosed header, an entry without a name and a blank last
    // line.
    const std::string texts[] = {
        "",
        "no section=1\n\n[A]\n  spaced = value  \n[unclosed\n=no key\n;c\n\n",
        "[A]\r\nk=v\r\n\r\n[B]\r\n",
        "\n\n[A]\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(IniDocument::fromText(text).toText(), text);
    }
}

TEST(IniDocument, SectionsKeepTheirOrderThroughRenameAndRemove)
{
    IniDocument doc = IniDocument::fromText("[A]\nURL=a\n[B]\nURL=b\nPIC=b.png\n[C]\nURL=c\n");
    // Renaming keeps the section's place and its entries; only the header line changes. [A] goes
    // with its entries, and D lands at the end, which gives Bee, C, D.
    doc.renameSection("b", "Bee");
    doc.removeSection("A");
    doc.appendSection("D").setValue("URL", "d");

    std::vector<std::string> names;
    for (const IniSection& section : doc.sections()) {
        names.push_back(section.name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bee", "C", "D"}));
    EXPECT_EQ(doc.findSection("BEE")->keys(), (std::vector<std::string>{"URL", "PIC"}));
    EXPECT_EQ(doc.toText(), "[Bee]\nURL=b\nPIC=b.png\n[C]\nURL=c\n[D]\nURL=d\n");
}

TEST(IniDocument, EnsureSectionFindsAnExistingSectionRegardlessOfCase)
{
    IniDocument doc = IniDocument::fromText("[Google]\nURL=g\n");
    // A second section appended instead would be a duplicate, and since the first of two is the
    // one read, its Status would never be seen.
    doc.ensureSection("GOOGLE").setValue("Status", "1");
    EXPECT_EQ(doc.sections().size(), 1u);
    EXPECT_EQ(doc.toText(), "[Google]\nURL=g\nStatus=1\n");
}

TEST_F(IniFileTest, WriteIntoAReadOnlyFolderRaisesTheWriteErrorAndKeepsTheFile)
{
    test::makeTraversable(m_folder.path());
    const std::string readOnly = m_folder.file("ro");
    std::filesystem::create_directory(readOnly);
    const std::string file = readOnly + "/config.dat";
    const std::string old = "[Settings]\r\nlang=0\r\n";
    // The file must be in place before the folder loses its write bits, which stop an ordinary
    // user from making a temporary file there or renaming one over the old.
    m_folder.write("ro/config.dat", old);
    ::chmod(readOnly.c_str(), 0555);

    // The block needs no catch: what it throws comes back as text behind "exception: ", as the
    // comparison below expects.
    const std::string report = test::runUnprivileged([&] {
        IniFile(file).writeText("Settings", "lang", "1");
        return std::string("written");
    });

    EXPECT_EQ(report, "exception: nach " + file + " kann nicht geschrieben werden");
    EXPECT_EQ(m_folder.read("ro/config.dat"), old);
    EXPECT_EQ(test::folderEntries(readOnly), std::vector<std::string>{"config.dat"});
}

// A file that cannot be read must not be replaced by a file that holds nothing but the one new key.
TEST_F(IniFileTest, AnUnreadableFileIsReadAsMissingButNeverOverwritten)
{
    test::makeTraversable(m_folder.path());
    const std::string writable = m_folder.file("rw");
    std::filesystem::create_directory(writable);
    ::chmod(writable.c_str(), 0777);
    // The folder is open to all, so a replacement could be made and renamed into place; the only
    // thing in the way is that the old content cannot be read. An overwrite would lose ICount=9.
    const std::string file = writable + "/config.dat";
    const std::string old = "[Settings]\nlang=1\nICount=9\n";
    m_folder.write("rw/config.dat", old);
    ::chmod(file.c_str(), 0);

    const std::string report = test::runUnprivileged([&] {
        const IniFile ini(file);
        std::string result = ini.readText("Settings", "lang", "def") + "|";
        try {
            ini.writeText("Settings", "lang", "0");
            result += "written";
        } catch (const WriteError& e) {
            result += e.what();
        }
        return result;
    });

    EXPECT_EQ(report, "def|nach " + file + " kann nicht geschrieben werden");
    EXPECT_EQ(m_folder.read("rw/config.dat"), old);
    EXPECT_EQ(test::folderEntries(writable), std::vector<std::string>{"config.dat"});
}

} // namespace
} // namespace ts
