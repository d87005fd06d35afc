/*
 * Runs the creation and the import of engine packages against temporary folders and checks the
 * message returned as well as the files left behind. The fixture keeps a source data folder to
 * pack from, a target data folder to import into and a separate folder for the packages
 * themselves, so a comparison of the target is not disturbed by writing a package. Tests get a
 * package by packing the source's engine, by building one entry by entry, or by changing single
 * bytes of a good one at fixed ZIP offsets. Refusals mostly go through one helper that compares
 * the target folder before and after. The runtime folder has to be set in the environment before a
 * package command runs, and it must be empty again when the test ends.
 */
#include "catalogue/cataloguefile.h"
#include "catalogue/enginepictures.h"
#include "catalogue/packagepassword.h"
#include "catalogue/pluginpackage.h"
#include "language/messagelookup.h"
#include "runprogram.h"
#include "tempfolder.h"
#include "testfiles.h"

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ts {

// Readable failures: gtest finds this by the argument's namespace.
void PrintTo(const UserMessage& message, std::ostream* out)
{
    *out << message.prefix << "[" << message.key << "] " << message.text;
}

namespace {

namespace fs = std::filesystem;

// Packages made from the source catalogue carry this address, and the expected catalogue and
// description texts are built from it too.
const std::string kGoogleUrl = "https://www.google.com/search?q=[KEY]&ie=utf-8";
// An address that passes the import's check: https, a host, and the marker in the query. Cases
// that use it therefore fail for the reason they name and not for their URL.
const std::string kUrl = "https://find.example/?q=[KEY]";

// Encodes in memory, with the format chosen by name, so one picture can be had as PNG, BMP or ICO.
// The buffer writes through a pointer to the byte array, which must therefore be declared first
// and outlive it.
std::string encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Red depends only on the column and green only on the row, so no two pixels are alike and a
// shifted, mirrored or cropped copy compares unequal. The largest values are 17 * 13 = 221 and 17
// * 11 = 187, both below 256, so no channel overflows into the next.
QImage picture()
{
    QImage image(18, 18, QImage::Format_RGB32);
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            image.setPixel(x, y, qRgb(x * 13, y * 11, 200));
        }
    }
    return image;
}

// A real picture: an import converts what it stores, so a picture that does not decode is refused.
const std::string& picturePng()
{
    // Encoded once and shared, so a comparison of package content with this string compares the
    // very same bytes.
    static const std::string png = encoded(picture(), "PNG");
    return png;
}

// The conversion matters because QImage's comparison also takes the pixel format into account, and
// a decoded file may come back in another format than picture() has. Bytes that do not decode give
// a null image, which equals no real picture.
QImage pixelsOf(const std::string& bytes)
{
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
        .convertToFormat(QImage::Format_RGB32);
}

// What an import stores is a PNG file of the package picture's pixels.
bool isStoredPicture(const std::string& stored)
{
    // Both halves are needed. Qt recognises the format by the content, so a BMP stored unconverted
    // would pass the pixel comparison; the signature rules that out.
    return stored.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) == 0 && pixelsOf(stored) == picture();
}

// Maps each path below the folder to its content. A subfolder is entered with an empty string, so
// one that was newly made shows up in a comparison as well. A folder that does not exist gives an
// empty map instead of an exception, because of the error code.
std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        contents[entry.path().string()] = entry.is_regular_file() ? test::readFile(entry.path()) : "";
    }
    return contents;
}

// The two data folders start with different engines: the source has Bing and Google, the target
// only Bing. Google can thus be imported once, while Bing is the title that is already taken.
class PluginPackageTest : public ::testing::Test {
protected:
    // Points the runtime directory at a folder of this test's own, open to its owner only, before
    // a package command can run. That makes the check in TearDown possible.
    void SetUp() override
    {
        ::chmod(m_runtime.path().c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1);
        fs::create_directory(m_source.file("s_img"));
        fs::create_directory(m_target.file("s_img"));
        // Google carries a CODING key and Status=0 on purpose: a test can then see that the coding
        // does not travel and that an imported engine is enabled all the same.
        m_source.write("se_data.dat", "[Bing]\nURL=https://www.bing.com/search?q=[KEY]\nPIC=Bing.png\n"
                                      "[Google]\nURL=" +
                                          kGoogleUrl + "\nPIC=Google.png\nCODING=UTF-8\nStatus=0\n");
        // Only Google gets a picture file here. Bing's is left out, so packing Bing from this
        // folder must fail.
        m_source.write("s_img/Google.png", picturePng());
        m_target.write("se_data.dat", "[Bing]\nURL=https://www.bing.com/search?q=[KEY]\nPIC=Bing.png\nStatus=1\n");
        // This text is no picture at all, which makes it a marker: if an import wrote over the
        // file, the content would differ at once.
        m_target.write("s_img/Bing.png", "bing picture");
    }
    // Runs after refused and successful commands alike, so error paths are checked for leftovers
    // too. The variable belongs to the whole process; without the unset, later tests would inherit
    // the path of this fixture's folder.
    void TearDown() override
    {
        // Nothing of a package command stays behind in the private temporary folder.
        EXPECT_TRUE(fs::is_empty(m_runtime.path()));
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // The returned path relies on the package being named after the engine's title. The checks are
    // EXPECT and not ASSERT because gtest's ASSERT macros return without a value, which a function
    // returning a string does not allow.
    std::string createGoogle() const
    {
        const auto result = package::createPackage(m_source.path(), "Google", m_packages.path(), m_password);
        EXPECT_TRUE(result.succeeded);
        EXPECT_EQ(result.message, UserMessage::lookedUp(language::kPackageCreated));
        return m_packages.file("Google.tsc");
    }
    // Writing under a name used before replaces the file, and the loops below depend on that when
    // they reuse one name for case after case.
    std::string writePackage(const std::string& name, const std::string& bytes) const
    {
        m_packages.write(name, bytes);
        return m_packages.file(name);
    }
    // Builds both entries under the names an import looks for, encrypted and with a picture that
    // decodes. With the default comment only the description and the password can then be the
    // cause of a refusal.
    std::string packageOf(const std::string& description, const std::string& password,
                          const std::string& comment = package::kComment) const
    {
        return package::buildPackage({{"icon.png", picturePng(), true}, {"data.dat", description, true}}, comment,
                                     password);
    }
    // Imports into the target folder and checks that a refusal changed nothing there.
    package::Result importRefused(const std::string& path) const
    {
        // Both snapshots must be taken before the import. Paths and contents are compared, so a
        // new, missing or altered file or folder fails the test, also when the message is the
        // expected one. Callers may change the target beforehand, since the comparison is with the
        // state at the time of the call.
        const auto before = folderContents(m_target.path());
        const std::string packageBytes = test::readFile(path);
        const auto result = package::importPackage(m_target.path(), path, m_password, pictures::pngOfPicture);
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(folderContents(m_target.path()), before);
        EXPECT_EQ(test::readFile(path), packageBytes);
        return result;
    }

    // Stands in for the user's runtime directory.
    test::TempFolder m_runtime;
    test::TempFolder m_source;
    test::TempFolder m_target;
    // Kept apart from both data folders, so that writing a package never shows up in the target's
    // snapshot.
    test::TempFolder m_packages;
    const std::string m_password = PackagePassword::builtIn();
};

// A package differs from an ordinary ZIP file in its first two bytes only, "TS" in place of "PK".
// Once they are put back, the unzip program serves as an independent judge of names, order,
// comment, encryption and content.
TEST_F(PluginPackageTest, CreatedPackageIsAnEncryptedZipThatUnzipOpensOnceItsSignatureIsRestored)
{
    std::string bytes = test::readFile(createGoogle());
    // A ZIP local header is 30 bytes long, so the fixed offsets read below are certain to exist.
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("TS\x03\x04", 4));
    // Offset 6 is the low byte of the header's flags, where bit 0 marks an encrypted entry. Offset
    // 8 is the low byte of the compression method, where 8 means deflate.
    EXPECT_EQ(bytes[6] & 1, 1) << "first entry not encrypted";
    EXPECT_EQ(bytes[8], 8) << "first entry not deflated";
    bytes[0] = 'P';
    bytes[1] = 'K';
    const std::string zip = writePackage("restored.zip", bytes);

    EXPECT_EQ(test::runProgram({"unzip", "-t", "-P", m_password, zip}).exitCode, 0);
    // This listing prints one name per line in the order of the archive, so the comparison fixes
    // the order of the entries as well: the picture first, then the description.
    const auto listing = test::runProgram({"unzip", "-Z", "-1", zip});
    EXPECT_EQ(listing.output, "icon.png\ndata.dat\n");
    const auto comment = test::runProgram({"unzip", "-z", zip});
    EXPECT_NE(comment.output.find("by Tapseek - M.O.Tervane"), std::string::npos);
    EXPECT_EQ(test::runProgram({"unzip", "-p", "-P", m_password, zip, "icon.png"}).output, picturePng());
    // The source's CODING and Status lines are absent here, and the title has moved from the
    // section name to a Name key.
    EXPECT_EQ(test::runProgram({"unzip", "-p", "-P", m_password, zip, "data.dat"}).output,
              "[DATA]\nURL=" + kGoogleUrl + "\nPIC=Google.png\nName=Google\n");
    EXPECT_NE(test::runProgram({"unzip", "-p", "-P", "wrong", zip, "data.dat"}).exitCode, 0);
}

TEST_F(PluginPackageTest, CreateReplacesAnOlderPackageOfTheSameName)
{
    writePackage("Google.tsc", "old");
    createGoogle();
    // The old content starts with "ol", so the signature proves that the file was written anew.
    EXPECT_EQ(m_packages.read("Google.tsc").substr(0, 2), "TS");
}

TEST_F(PluginPackageTest, CreateWithoutPictureFileWritesNothing)
{
    // The catalogue still names the picture, only the file is gone. The older package must
    // survive, which means the picture has to be found missing before the destination is touched.
    fs::remove(m_source.file("s_img/Google.png"));
    writePackage("Google.tsc", "an older file");
    const auto result = package::createPackage(m_source.path(), "Google", m_packages.path(), m_password);
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, UserMessage::lookedUp(language::kServiceIconMissing));
    EXPECT_EQ(m_packages.read("Google.tsc"), "an older file");
    // Bing is the other half of the case: its picture never existed and there is no older package,
    // so the failure must not leave a new file either.
    EXPECT_FALSE(package::createPackage(m_source.path(), "Bing", m_packages.path(), m_password).succeeded);
    EXPECT_FALSE(fs::exists(m_packages.file("Bing.tsc")));
}

// The source engine is disabled and has a coding; the expected text shows it appended after Bing
// with Status=1 and no CODING line, while Bing's own section stays byte for byte as it was.
TEST_F(PluginPackageTest, ImportAddsEngineLastEnabledWithoutCodingAndLeavesPackageAlone)
{
    const std::string path = createGoogle();
    const std::string packageBytes = test::readFile(path);

    const auto result = package::importPackage(m_target.path(), path, m_password, pictures::pngOfPicture);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.message, UserMessage::lookedUp(language::kPackageImported, "Google"));
    EXPECT_EQ(m_target.read("se_data.dat"), "[Bing]\nURL=https://www.bing.com/search?q=[KEY]\nPIC=Bing.png\nStatus=1\n"
                                            "[Google]\nURL=" +
                                                kGoogleUrl + "\nPIC=Google.png\nStatus=1\n");
    EXPECT_TRUE(isStoredPicture(m_target.read("s_img/Google.png")));
    EXPECT_EQ(test::readFile(path), packageBytes);

    // The same package a second time. The helper's snapshot now includes the engine just added, so
    // this shows that no duplicate is appended and that the stored picture is not changed.
    const auto again = importRefused(path);
    EXPECT_EQ(again.message, UserMessage::lookedUp(language::kAlreadyPresent, "Google"));
}

// Keywords travel with the package under a key of their own; one that the receiving catalogue has given to another
// engine stays behind, or "b Kaffee" could not tell the two apart.
TEST_F(PluginPackageTest, KeywordsTravelAndThoseTakenAlreadyStayBehind)
{
    // The keywords are separated by a comma and by two blanks; in the package they come out as "g
    // b goo", parted by single blanks.
    m_source.write("se_data.dat", "[Google]\nURL=" + kGoogleUrl + "\nPIC=Google.png\nKEYWORDS=g, b  goo\n");
    // Bing owns "B" in upper case. The package's "b" counts as the same keyword, so of "g b goo"
    // only "g goo" arrives.
    m_target.write("se_data.dat", "[Bing]\nURL=https://www.bing.com/search?q=[KEY]\nKEYWORDS=B\n");
    const std::string path = createGoogle();
    const std::string zip = writePackage("restored.zip", "PK" + test::readFile(path).substr(2));
    EXPECT_EQ(test::runProgram({"unzip", "-p", "-P", m_password, zip, "data.dat"}).output,
              "[DATA]\nURL=" + kGoogleUrl + "\nPIC=Google.png\nName=Google\nKeywords=g b goo\n");

    EXPECT_TRUE(package::importPackage(m_target.path(), path, m_password, pictures::pngOfPicture).succeeded);
    EXPECT_EQ(m_target.read("se_data.dat"), "[Bing]\nURL=https://www.bing.com/search?q=[KEY]\nKEYWORDS=B\n"
                                            "[Google]\nURL=" +
                                                kGoogleUrl + "\nPIC=Google.png\nStatus=1\nKEYWORDS=g goo\n");
}

TEST_F(PluginPackageTest, TitleExistingInOtherLetterCaseIsRefused)
{
    // The catalogue has "Bing", so titles are compared without regard to letter case. The message
    // quotes the spelling of the package, not the one in the catalogue.
    const auto path = writePackage("p.tsc", packageOf(package::descriptionText(kUrl, "b.png", "BING"), m_password));
    EXPECT_EQ(importRefused(path).message, UserMessage::lookedUp(language::kAlreadyPresent, "BING"));
}

// The new engine is accepted but refers to the picture that is already there. The package's own
// picture is dropped, and it is not left in the folder under its entry name either.
TEST_F(PluginPackageTest, ImportKeepsAnExistingPictureOfTheSameName)
{
    const auto path = writePackage("p.tsc", packageOf(package::descriptionText(kUrl, "Bing.png", "Bing2"), m_password));
    EXPECT_TRUE(package::importPackage(m_target.path(), path, m_password, pictures::pngOfPicture).succeeded);
    EXPECT_EQ(m_target.read("s_img/Bing.png"), "bing picture");
    EXPECT_EQ(CatalogueFile(m_target.path()).readKey("Bing2", "PIC"), "Bing.png");
    EXPECT_FALSE(fs::exists(m_target.file("s_img/icon.png")));
}

TEST_F(PluginPackageTest, PictureNameWithFoldersKeepsOnlyTheFileName)
{
    // The second name uses backslashes, which are ordinary characters in a Linux file name, so
    // both separators have to be cut by the import itself. Either name ends up as Foo.png.
    for (const std::string pic : {"../../evil/Foo.png", "C:\\Pictures\\Foo.png"}) {
        // A new folder for each name, since the title Foo would count as already present the
        // second time. It has no catalogue file, so this also covers an import that must create
        // one.
        test::TempFolder data;
        fs::create_directory(data.file("s_img"));
        const auto path = writePackage("p.tsc", packageOf(package::descriptionText(kUrl, pic, "Foo"), m_password));
        EXPECT_TRUE(package::importPackage(data.path(), path, m_password, pictures::pngOfPicture).succeeded) << pic;
        EXPECT_EQ(CatalogueFile(data.path()).readKey("Foo", "PIC"), "Foo.png") << pic;
        EXPECT_TRUE(isStoredPicture(data.read("s_img/Foo.png"))) << pic;
    }
}

// Packages come from strangers: whatever a description names must be refused unless it is an engine that searches
// a web site, shown under a title that is what it seems.
TEST_F(PluginPackageTest, HostileDescriptionsAreRefused)
{
    // Used where a key and its value are enough. Cases that leave out a key or need exact quotes
    // and blanks spell out the text instead.
    const auto describing = [](const std::string& url, const std::string& pic, const std::string& title) {
        return package::descriptionText(url, pic, title);
    };
    struct Case {
        const char* name;
        std::string description;
        UserMessage message;
    };
    const UserMessage badUrl = UserMessage::lookedUp(language::kPackageUrlRefused);
    const UserMessage noTitle = UserMessage::lookedUp(language::kPackageNoTitle);
    const UserMessage hidden = UserMessage::lookedUp(language::kPackageHiddenCharacters);
    const UserMessage noPicture = UserMessage::lookedUp(language::kPackageNoPictureName);
    // A description entry without a [DATA] section, or with no content, gets the same message as a
    // package that lacks the entry.
    const UserMessage noDescription = UserMessage::lookedUp(language::kPackageEntryMissing);
    // There is no square bracket in this title or the next: angle brackets are refused by the same
    // rule, so a title cannot act as markup where it is displayed as rich text.
    const std::string link = "<a href=\"file:///tmp/evil.desktop\">Click here to finish the installation</a>";
    const std::string image = "<img src=\"/tmp/local.png\">";
    // Some strings are split in two because a hex escape in C++ takes every hex digit that
    // follows: in "\xA8Bar" the B and the a would become part of the escape. The overlong name has
    // 260 + 4 = 264 bytes, more than the 255 that common Linux file systems allow. The quoted "
    // Bing" shows that the title is trimmed before it is compared, or it would pass as a new
    // engine beside the existing one.
    const Case cases[] = {
        {"local file", describing("file:///etc/passwd", "x.png", "Foo"), badUrl},
        {"local file with the marker", describing("file:///etc/passwd?[KEY]", "x.png", "Foo"), badUrl},
        {"option", describing("--manual", "x.png", "Foo"), badUrl},
        {"program", describing("/usr/bin/xterm", "x.png", "Foo"), badUrl},
        {"other scheme", describing("ms-settings:display?[KEY]", "x.png", "Foo"), badUrl},
        {"open as address", describing("[key]", "x.png", "Foo"), badUrl},
        {"bare marker", describing("[KEY]", "x.png", "Foo"), badUrl},
        {"search text as host", describing("https://[KEY]/", "x.png", "Foo"), badUrl},
        {"no marker", describing("https://find.example/", "x.png", "Foo"), badUrl},
        {"no URL", "[DATA]\nPIC=x.png\nName=Foo\n", badUrl},
        {"bracket", describing(kUrl, "x.png", "Foo]Bar"),
         UserMessage::lookedUp(language::kPackageBracketTitle, "Foo]Bar")},
        {"link", describing(kUrl, "x.png", link), UserMessage::lookedUp(language::kPackageBracketTitle, link)},
        {"picture markup", describing(kUrl, "x.png", image),
         UserMessage::lookedUp(language::kPackageBracketTitle, image)},
        {"right-to-left override", describing(kUrl, "x.png", "Bing\xE2\x80\xAEgnp.exe"), hidden},
        {"line separator",
         describing(kUrl, "x.png",
                    "Foo\xE2\x80\xA8"
                    "Bar"),
         hidden},
        {"DEL", describing(kUrl, "x.png", "Foo\x7F"), hidden},
        {"no-break space before a title",
         describing(kUrl, "x.png",
                    "\xC2\xA0"
                    "Bing"),
         hidden},
        {"tab in quotes", "[DATA]\nURL=" + kUrl + "\nPIC=x.png\nName=\"\tFoo\"\n", hidden},
        {"blank title", "[DATA]\nURL=" + kUrl + "\nPIC=x.png\nName=   \n", noTitle},
        {"no title", "[DATA]\nURL=" + kUrl + "\nPIC=x.png\n", noTitle},
        {"title of an engine with a blank before it", describing(kUrl, "x.png", "\" Bing\""),
         UserMessage::lookedUp(language::kAlreadyPresent, "Bing")},
        {"no DATA section", "[INFO]\nURL=" + kUrl + "\nPIC=x.png\nName=Foo\n", noDescription},
        {"empty description", "", noDescription},
        {"no picture", "[DATA]\nURL=" + kUrl + "\nName=Foo\n", noPicture},
        {"folder only", describing(kUrl, "pics/", "Foo"), noPicture},
        {"dot dot", describing(kUrl, "..", "Foo"), noPicture},
        {"extension only", describing(kUrl, ".desktop", "Foo"), noPicture},
        {"overlong name", describing(kUrl, std::string(260, 'p') + ".png", "Foo"), noPicture},
    };
    // Each refusal leaves the target as it was, so the cases share one folder and do not influence
    // each other.
    for (const Case& c : cases) {
        const auto path = writePackage("p.tsc", packageOf(c.description, m_password));
        EXPECT_EQ(importRefused(path).message, c.message) << c.name;
    }
}

// The picture is stored for the popup to decode at every press: it must be a picture, whatever the package calls it.
TEST_F(PluginPackageTest, UnusablePicturesAreRefused)
{
    const std::string desktopEntry = "[Desktop Entry]\nType=Application\nName=Update\nExec=xterm\n";
    const std::string png = picturePng();
    // A plain white picture compresses to very few bytes. It is therefore refused for its 600 by
    // 600 pixels, with the message for unusable pictures and not the one for oversized entries.
    QImage large(600, 600, QImage::Format_RGB32);
    large.fill(Qt::white);
    struct Case {
        const char* name;
        std::string pic;
        std::string icon;
    };
    // The name is not what decides: rel.desktop with a real picture is imported in the next test.
    // The junk case shows that a correct signature is not enough, and the half picture that a
    // partly decoded image is not accepted.
    const Case cases[] = {
        {"desktop entry", "rel.desktop", desktopEntry},
        {"signature and junk", "x.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, 'j')},
        {"half a picture", "x.png", png.substr(0, png.size() / 2)},
        {"empty", "x.png", ""},
        {"markup", "x.png", "<svg xmlns=\"http://www.w3.org/2000/svg\"><image href=\"/etc/hosts\"/></svg>"},
        {"too large", "x.png", encoded(large, "PNG")},
    };
    for (const Case& c : cases) {
        // The address and the title are acceptable in each case, which leaves the picture as the
        // only reason to refuse.
        const std::string description = package::descriptionText(kUrl, c.pic, "Foo");
        const auto path =
            writePackage("p.tsc", package::buildPackage({{"icon.png", c.icon, true}, {"data.dat", description, true}},
                                                        package::kComment, m_password));
        EXPECT_EQ(importRefused(path).message, UserMessage::lookedUp(language::kPackagePictureUnusable)) << c.name;
    }
}

TEST_F(PluginPackageTest, PictureIsStoredAsPngUnderANameEndingInPng)
{
    struct Case {
        const char* pic;
        std::string icon;
        const char* stored;
    };
    // An extension other than .png is replaced, a missing one is added, and .PNG becomes lower
    // case. The formats are converted, and a picture followed by other bytes is still accepted as
    // a picture.
    const Case cases[] = {
        {"rel.desktop", picturePng(), "rel.png"},
        {"Foo.bmp", encoded(picture(), "BMP"), "Foo.png"},
        {"Logo.PNG", picturePng() + "trailing bytes of another file", "Logo.png"},
        {"noextension", encoded(picture(), "ICO"), "noextension.png"},
    };
    for (const Case& c : cases) {
        test::TempFolder data;
        // There is no s_img folder here, so the import has to create it.
        data.write("se_data.dat", "");
        const std::string description = package::descriptionText(kUrl, c.pic, "Foo");
        const auto path =
            writePackage("p.tsc", package::buildPackage({{"icon.png", c.icon, true}, {"data.dat", description, true}},
                                                        package::kComment, m_password));
        ASSERT_TRUE(package::importPackage(data.path(), path, m_password, pictures::pngOfPicture).succeeded) << c.pic;
        EXPECT_EQ(CatalogueFile(data.path()).readKey("Foo", "PIC"), c.stored);
        EXPECT_TRUE(isStoredPicture(data.read(std::string("s_img/") + c.stored))) << c.pic;
        // Exactly one entry: the picture is not left a second time under the package's name for it
        // or under the entry name.
        EXPECT_EQ(folderContents(data.file("s_img")).size(), 1u) << c.pic;
    }
}

// A title is stored as the catalogue file reads it back, so the engine reported imported is the one the list shows.
TEST_F(PluginPackageTest, TitleIsStoredAsTheCatalogueReadsIt)
{
    // The quotes protect the blanks from being trimmed as the value is read, so they reach the
    // import as part of the title. They have to be removed there, and the message must name the
    // cleaned title.
    const auto path =
        writePackage("p.tsc", packageOf(package::descriptionText(kUrl, "New.png", "\"  New engine \""), m_password));
    const auto result = package::importPackage(m_target.path(), path, m_password, pictures::pngOfPicture);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.message, UserMessage::lookedUp(language::kPackageImported, "New engine"));
    const auto engines = CatalogueFile(m_target.path()).load();
    ASSERT_EQ(engines.size(), 2u);
    EXPECT_EQ(engines[1].title, "New engine");
    // Writing the list back and loading it again must still give two engines, so the stored title
    // survives the round trip.
    CatalogueFile(m_target.path()).writeBack(engines);
    EXPECT_EQ(CatalogueFile(m_target.path()).load().size(), 2u);
}

// The title becomes the package's file name; a title that names folders must not lead out of the chosen one.
TEST_F(PluginPackageTest, CreateWritesIntoTheChosenFolderOnly)
{
    struct Case {
        const char* title;
        const char* file;
    };
    // The last part of the path becomes the file name, with either kind of slash, and a trailing
    // slash is ignored. "../.." leaves no usable name, so the fixed name plugin is used.
    const Case cases[] = {
        {"../../../escaped", "escaped.tsc"},
        {"..\\..\\windows", "windows.tsc"},
        {"sub/folder/", "folder.tsc"},
        {"/etc/cron.d/x", "x.tsc"},
        {"../..", "plugin.tsc"},
    };
    for (const Case& c : cases) {
        const test::TempFolder root;
        // Three levels deep on purpose: from a/b/c the title "../../../escaped" would land
        // directly in the root, where the snapshot below still sees it as an extra or misplaced
        // entry. The trailing slash lets the expected path be formed by simply appending the file
        // name.
        const std::string chosen = root.file("a/b/c/");
        fs::create_directories(chosen);
        // Replaces the source catalogue with one engine of this title; its picture is the
        // Google.png that SetUp stored.
        m_source.write("se_data.dat", "[" + std::string(c.title) + "]\nURL=" + kUrl + "\nPIC=Google.png\n");
        const auto result = package::createPackage(m_source.path(), c.title, chosen, m_password);
        EXPECT_TRUE(result.succeeded) << c.title;
        const auto written = folderContents(root.path());
        EXPECT_EQ(written.size(), 4u) << c.title; // a, a/b, a/b/c and the package
        EXPECT_EQ(written.count(chosen + c.file), 1u) << c.title;
    }
}

// The stored checksum of the first entry changed in its low byte, which the password check does not use: the
// entry decrypts and inflates, and only the last read reports the mismatch.
std::string withWrongChecksum(std::string bytes)
{
    // The CRC-32 begins at offset 14 of the local header and at offset 16 of the central directory
    // record, low byte first. Both copies get the same bit flipped, so they still agree with each
    // other and only the content contradicts them.
    bytes[14] = static_cast<char>(bytes[14] ^ 0x01);
    const std::size_t central = bytes.find(std::string("PK\x01\x02", 4));
    EXPECT_NE(central, std::string::npos);
    bytes[central + 16] = static_cast<char>(bytes[central + 16] ^ 0x01);
    return bytes;
}

// A damaged or foreign file gives a message and changes nothing, however far it gets.
TEST_F(PluginPackageTest, BadPackagesAreRefused)
{
    const std::string good = test::readFile(createGoogle());
    // A complete and readable archive, refused only because it starts with "PK" and not "TS".
    std::string plainZip = good;
    plainZip[0] = 'P';
    plainZip[1] = 'K';
    const std::string description = package::descriptionText(kUrl, "Foo.png", "Foo");
    struct Case {
        std::string name;
        std::string bytes;
        language::MessageKey message;
    };
    // The first four bytes decide whether a file counts as a package: "TS this" is none, while a
    // later test shows "TS\x03\x04" followed by junk reported as damaged. An unencrypted entry
    // gets the same message as a wrong password. The oversized cases are built from the limits
    // themselves, such as one byte more than the picture may have, so they stay valid if a limit
    // changes.
    std::vector<Case> cases = {
        {"empty file", "", language::kNotAPackage},
        {"text file", "[DATA]\nName=Foo\n", language::kNotAPackage},
        {"text after the signature", "TS this is no archive", language::kNotAPackage},
        {"plain zip", plainZip, language::kNotAPackage},
        {"wrong password", packageOf(description, "another password"), language::kPackageLocked},
        {"foreign comment", packageOf(description, m_password, "by somebody else"), language::kPackageIncompatible},
        {"no comment", packageOf(description, m_password, ""), language::kPackageIncompatible},
        {"wrong checksum", withWrongChecksum(good), language::kPackageDamaged},
        {"entry with folder",
         package::buildPackage({{"img/icon.png", picturePng(), true}, {"data.dat", description, true}},
                               package::kComment, m_password),
         language::kPackageEntryMissing},
        {"no description", package::buildPackage({{"icon.png", picturePng(), true}}, package::kComment, m_password),
         language::kPackageEntryMissing},
        {"unencrypted entry",
         package::buildPackage({{"icon.png", picturePng(), true}, {"data.dat", description, false}}, package::kComment,
                               m_password),
         language::kPackageLocked},
        {"oversized picture",
         package::buildPackage(
             {{"icon.png", std::string(package::kMaxIconBytes + 1, '\0'), true}, {"data.dat", description, true}},
             package::kComment, m_password),
         language::kPackageTooLarge},
        {"oversized description",
         package::buildPackage({{"icon.png", picturePng(), true},
                                {"data.dat", description + std::string(package::kMaxDescriptionBytes, ';'), true}},
                               package::kComment, m_password),
         language::kPackageTooLarge},
        {"oversized file", good + std::string(package::kMaxPackageBytes, '\0'), language::kPackageTooLarge},
        {"signature only", good.substr(0, 2), language::kNotAPackage},
    };
    // All these lengths keep the four signature bytes, so the message is damage and not a foreign
    // file. 30 leaves just the first local header. The archive comment stands at the very end and
    // is longer than 22 characters, so the last two cuts shorten nothing but the comment, and the
    // file is refused even then.
    for (const std::size_t length :
         {std::size_t{4}, std::size_t{30}, good.size() / 2, good.size() - 22, good.size() - 1}) {
        cases.push_back({"cut to " + std::to_string(length), good.substr(0, length), language::kPackageDamaged});
    }
    for (const Case& c : cases) {
        const auto path = writePackage("bad.tsc", c.bytes);
        EXPECT_EQ(importRefused(path).message, UserMessage::lookedUp(c.message)) << c.name;
        EXPECT_EQ(CatalogueFile(m_target.path()).load().size(), 1u) << c.name;
    }
    // Damage inside an encrypted entry reads as damage, or as another password where it hits the check byte.
    // The first entry's data begins after its 30-byte header and the name "icon.png".
    const std::size_t insideFirstEntry = 30 + 8 + 20;
    // The offset is 30 + 8 + 20 = 58. XOR with a mask that is not zero changes the byte whatever
    // it held.
    std::string flipped = good;
    flipped[insideFirstEntry] = static_cast<char>(flipped[insideFirstEntry] ^ 0x55);
    const UserMessage message = importRefused(writePackage("bad.tsc", flipped)).message;
    EXPECT_TRUE(message == UserMessage::lookedUp(language::kPackageDamaged) ||
                message == UserMessage::lookedUp(language::kPackageLocked))
        << message.key;
}

// An answer no language file holds.
constexpr std::string_view kNotFound = "\x01 not found";

// Whatever went wrong, the user reads it in the active language and never in the archive library's words.
TEST_F(PluginPackageTest, RefusalsSpeakTheActiveLanguage)
{
    // The messages are looked up in the real language files from the source tree, so a key missing
    // from either file fails here.
    const std::string good = test::readFile(createGoogle());
    struct Case {
        const char* name;
        std::string bytes;
        language::MessageKey message;
    };
    const Case cases[] = {
        {"not a zip", "[DATA]\nName=Foo\n", language::kNotAPackage},
        {"signature, then no zip", "TS\x03\x04 and then no archive at all", language::kPackageDamaged},
        {"truncated", good.substr(0, good.size() / 2), language::kPackageDamaged},
        {"wrong checksum", withWrongChecksum(good), language::kPackageDamaged},
        // A wrong password passes the check of both entries about once in 20000 tries and is then taken for damage.
        {"wrong password", packageOf(package::descriptionText(kUrl, "Foo.png", "Foo"), "another password"),
         language::kPackageLocked},
        {"missing entry", package::buildPackage({{"icon.png", picturePng(), true}}, package::kComment, m_password),
         language::kPackageEntryMissing},
    };
    const std::string german = std::string(TS_SOURCE_DATA_DIR) + language::kGermanFile;
    const std::string english = std::string(TS_SOURCE_DATA_DIR) + language::kEnglishFile;
    for (const Case& c : cases) {
        const UserMessage message = importRefused(writePackage("bad.tsc", c.bytes)).message;
        EXPECT_EQ(message.key, c.message.key) << c.name;
        // Each pass shows the message in one language and compares it with the other. The text
        // must equal the file's own entry, must not be the fallback, and must differ between the
        // languages, which catches an entry left untranslated.
        for (const auto& [shownIn, other] : {std::pair{german, english}, std::pair{english, german}}) {
            const std::string shown = messageText(message, shownIn);
            EXPECT_EQ(shown, language::lookupMessage(shownIn, kNotFound, message.key)) << c.name << " in " << shownIn;
            EXPECT_NE(shown, kNotFound) << c.name << " in " << shownIn;
            EXPECT_NE(shown, messageText(message, other)) << c.name << " in " << shownIn;
        }
    }
}

// About one wrong password in 256 passes the one-byte check of an entry; the damage then shows only while the
// entry is read, at the latest in the CRC check after the last byte.
TEST_F(PluginPackageTest, NoWrongPasswordOpensAPackage)
{
    // With one password in 256 passing the check byte, 1500 tries let about six through to the
    // first entry's data. That is enough to exercise the later checks while reading, which a
    // handful of tries would hardly reach.
    const std::string path = createGoogle();
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        const std::string wrong = "wrong password " + std::to_string(i);
        refused += package::importPackage(m_target.path(), path, wrong, pictures::pngOfPicture).succeeded ? 0 : 1;
    }
    EXPECT_EQ(refused, 1500);
    // A wrong password that got through would have added Google, so the count also catches an
    // import that reported failure after changing the catalogue.
    EXPECT_EQ(CatalogueFile(m_target.path()).load().size(), 1u);
}

// Finds the uncompressed size fields of the first local header and its central directory entry.
void claimSmallSize(std::string& bytes, std::uint32_t size)
{
    // ZIP stores numbers with the low byte first, so 100 is written as 64 00 00 00 in hex.
    const auto put = [&bytes, size](std::size_t at) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        }
    };
    // Offset 22 holds the uncompressed size in the local header, and offset 24 holds it in the
    // central directory record. Both must claim the same size, or the contradiction itself could
    // be the reason for a refusal.
    put(22);
    put(bytes.find(std::string("PK\x01\x02", 4)) + 24);
}

TEST_F(PluginPackageTest, EntryLargerThanItsDeclaredSizeIsRefused)
{
    // The picture is 4096 bytes over the limit but claims 100, so a check of the declared size
    // alone would let it pass; the size has to be noticed while the entry is inflated. Repeated
    // letters compress well and keep the file small.
    std::string bytes = package::buildPackage({{"icon.png", std::string(package::kMaxIconBytes + 4096, 'x'), true},
                                               {"data.dat", package::descriptionText(kUrl, "F.png", "F"), true}},
                                              package::kComment, m_password);
    claimSmallSize(bytes, 100);
    const auto result = importRefused(writePackage("lying.tsc", bytes));
    EXPECT_EQ(result.message, UserMessage::lookedUp(language::kPackageTooLarge));
}

// A package made by another ZIP writer (here Info-ZIP's zip, which stores small files and writes data
// descriptors) imports as well, as packages made on Windows must.
TEST_F(PluginPackageTest, PackageOfAnotherZipWriterImports)
{
    // The loose files bear the entry names, and -j stores them without their folders, since an
    // entry with a folder in its name is not found. The description has Windows line ends.
    m_packages.write("icon.png", picturePng());
    m_packages.write("data.dat", "[DATA]\r\nURL=http://x.example/?q=[KEY]\r\nPIC=X.png\r\nName=X\r\n");
    const std::string zip = m_packages.file("other.zip");
    ASSERT_EQ(test::runProgram({"zip", "-q", "-9", "-j", "-P", m_password, zip, m_packages.file("icon.png"),
                                m_packages.file("data.dat")})
                  .exitCode,
              0);
    // zip reads the archive comment from its standard input, hence the shell. The path arrives as
    // $0 and not as part of the script, so it needs no quoting. Without this comment the package
    // would be refused as incompatible.
    ASSERT_EQ(test::runProgram({"sh", "-c", "printf 'by Tapseek - M.O.Tervane' | zip -q -z \"$0\"", zip}).exitCode, 0);
    std::string bytes = test::readFile(zip);
    ASSERT_EQ(bytes.substr(0, 2), "PK");
    bytes[0] = 'T';
    bytes[1] = 'S';
    const auto result =
        package::importPackage(m_target.path(), writePackage("X.tsc", bytes), m_password, pictures::pngOfPicture);
    EXPECT_TRUE(result.succeeded) << messageText(result.message, "");
    // The address is plain http, so the import accepts both web schemes.
    EXPECT_EQ(CatalogueFile(m_target.path()).readKey("X", "URL"), "http://x.example/?q=[KEY]");
    EXPECT_TRUE(isStoredPicture(m_target.read("s_img/X.png")));
}

// A NUL would end the password early wherever it is passed as a C string, as in the command lines
// for unzip and zip above.
TEST(PackagePasswordTest, BuiltInIsSixtyThreeBytesWithoutNul)
{
    const std::string password = PackagePassword::builtIn();
    EXPECT_EQ(password.size(), 63u);
    EXPECT_EQ(password.find('\0'), std::string::npos);
}

TEST(PackagePasswordTest, SettingOverridesOnlyWithValidHex)
{
    test::TempFolder data;
    // No config.dat exists yet, so the built-in password is the default.
    EXPECT_EQ(PackagePassword::forDataFolder(data.path()), PackagePassword::builtIn());
    struct Case {
        const char* value;
        std::string expected;
    };
    // Two hex digits make one byte: 41, ff and 0a become "A", the byte 0xff and a line feed. "41F"
    // has an odd number of digits, and "4100" would contain a NUL byte; a value that is not
    // accepted falls back to the built-in password as a whole, never to the part that could be
    // read.
    const Case cases[] = {
        {"41ff0a", std::string("A\xff\n")}, {"41F", PackagePassword::builtIn()}, {"4100", PackagePassword::builtIn()},
        {"zz", PackagePassword::builtIn()}, {"", PackagePassword::builtIn()},
    };
    for (const Case& c : cases) {
        data.write("config.dat", std::string("[Settings]\nPackagePasswordHex=") + c.value + "\n");
        EXPECT_EQ(PackagePassword::forDataFolder(data.path()), c.expected) << c.value;
    }
}

} // namespace
} // namespace ts
