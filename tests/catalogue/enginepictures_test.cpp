/*
 * Checks how engine pictures are recognised by their leading bytes, stored in the pictures folder
 * under an engine's title, and rewritten as PNG when they arrive in a package. The fixture tests
 * use two temporary folders, one holding the pictures folder and one for files picked from
 * elsewhere; the package tests hand over bytes in memory. Sample pictures are computed by pattern
 * and encoded by Qt, and icons with several entries are assembled by hand from those encodings.
 * The expected pixels are thus known without any sample files.
 */
#include "catalogue/enginepictures.h"
#include "common/writeerror.h"
#include "tempfolder.h"
#include "testfiles.h"

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ts::pictures {
namespace {

// A PNG file begins with these eight bytes, so the tests compare them with the first eight bytes
// of a result.
const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The channels follow x, y and their product, so a mirrored, cropped or rescaled picture does not
// match. Pixel (1, 2), for example, is (13, 58, 2). The format has no alpha channel.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 13 % 256, y * 29 % 256, (x * y) % 256));
        }
    }
    return image;
}

// Uses EXPECT because gtest's ASSERT returns from the function without a value, which a function
// giving a string cannot do. Writing ICO needs Qt's ICO image plugin at run time.
std::string encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes.toStdString();
}

// QImage's comparison also looks at the pixel format, which differs with the file type read.
// Converting both sides to one format leaves just the pixels to compare.
bool samePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

class EnginePicturesTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(m_data.file("s_img")); }
    std::string pictures() const { return m_data.file("s_img/"); }
    // Writes the file and returns its full path. The name's ending need not fit the bytes, and
    // several tests use that.
    std::string outside(const std::string& name, const std::string& bytes) const
    {
        m_outside.write(name, bytes);
        return m_outside.file(name);
    }

    test::TempFolder m_data;
    test::TempFolder m_outside;
};

TEST_F(EnginePicturesTest, FormatTestsReadOnlyTheLeadingBytes)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool png;
        bool bmp;
    };
    // Several names contradict their contents, so a test by file ending would fail. The limits are
    // covered too: seven signature bytes are too few and eight suffice, while BM alone makes a
    // BMP.
    const Case cases[] = {
        {"a.png", kPngSignature + "rest", true, false},
        {"signature-only.bmp", kPngSignature, true, false},
        {"short.png", kPngSignature.substr(0, 7), false, false},
        {"b.bmp", "BM\x36\x03", false, true},
        {"bm.png", "BM", false, true},
        {"jpeg.png", "\xff\xd8\xff\xe0\x00\x10JFIF", false, false},
        {"empty.png", "", false, false},
        {"lower.bmp", "bm", false, false},
    };
    for (const Case& c : cases) {
        const std::string path = outside(c.name, c.bytes);
        EXPECT_EQ(isPngFile(path), c.png) << c.name;
        EXPECT_EQ(isBmpFile(path), c.bmp) << c.name;
        // The returned value is a refusal, so an empty result means that the picture is accepted.
        EXPECT_EQ(checkChosenPicture(path).has_value(), !c.png && !c.bmp) << c.name;
    }
    // A missing file and a folder both have to answer false, not throw.
    EXPECT_FALSE(isPngFile(m_outside.file("missing.png")));
    EXPECT_FALSE(isBmpFile(m_outside.path()));
}

// A JPEG or an icon is refused in the active language; without a language file in the built-in German.
TEST_F(EnginePicturesTest, RefusalSpeaksTheActiveLanguage)
{
    struct Case {
        std::string languageFile;
        const char* text;
    };
    // TS_SOURCE_DATA_DIR joins the file name as an adjacent string literal, so the macro must be a
    // quoted path ending in a slash.
    const Case cases[] = {
        {"/no/such/language/file", "Dieses Datei-Format wird nicht unterstützt! Nur PNG und BMP"},
        {TS_SOURCE_DATA_DIR "german.tsl", "Dieses Datei-Format wird nicht unterstützt! Nur PNG und BMP"},
        {TS_SOURCE_DATA_DIR "english.tsl", "This file format is not supported! Only PNG and BMP"},
    };
    const std::string chosen[] = {outside("photo.png", encoded(pattern(18, 18), "JPG")),
                                  outside("icon.ico", encoded(pattern(16, 16), "ICO"))};
    for (const std::string& path : chosen) {
        // The refusal is obtained once and then put into words per language file, so it must not
        // fix the language when the check is made.
        const auto refusal = checkChosenPicture(path);
        ASSERT_TRUE(refusal.has_value()) << path;
        for (const Case& c : cases) {
            EXPECT_EQ(messageText(*refusal, c.languageFile), c.text) << path << " in " << c.languageFile;
        }
    }
}

TEST_F(EnginePicturesTest, BmpFromOutsideIsStoredAsPngWithTheSamePixels)
{
    const QImage original = pattern(18, 18);
    const std::string path = outside("foo.bmp", encoded(original, "BMP"));
    ASSERT_TRUE(canStorePicture(path, pictures()));
    // The result is the bare file name built from the title, without the folder.
    EXPECT_EQ(storePicture(path, "Foo", pictures()), "Foo.png");
    const std::string stored = m_data.read("s_img/Foo.png");
    EXPECT_EQ(stored.substr(0, 8), kPngSignature);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(pictures() + "Foo.png"), "PNG"));
    EXPECT_TRUE(samePixels(image, original));
    EXPECT_FALSE(image.hasAlphaChannel());
}

TEST_F(EnginePicturesTest, PngIsCopiedByteForByteAndReplacesAnOlderFile)
{
    m_data.write("s_img/Foo.png", "older picture");
    // Bytes after the end of the PNG survive a plain copy but not decoding and encoding again, so
    // they reveal which of the two took place.
    const std::string bytes = encoded(pattern(18, 18), "PNG") + "trailing bytes stay";
    // The name ends in .bmp although the bytes are PNG: the content decides that the file is
    // copied.
    EXPECT_EQ(storePicture(outside("any name.bmp", bytes), "Foo", pictures()), "Foo.png");
    EXPECT_EQ(m_data.read("s_img/Foo.png"), bytes);
}

TEST_F(EnginePicturesTest, PictureOfThePicturesFolderIsSharedNotCopied)
{
    // A bare signature cannot be decoded as a picture, so sharing a file has to work without
    // decoding it.
    m_data.write("s_img/google.png", kPngSignature);
    // The existing file's name comes back instead of one made from the title, and no Bar.png
    // appears.
    EXPECT_EQ(storePicture(pictures() + "google.png", "Bar", pictures()), "google.png");
    EXPECT_FALSE(std::filesystem::exists(pictures() + "Bar.png"));
    EXPECT_TRUE(canStorePicture(pictures() + "google.png", pictures()));
    EXPECT_FALSE(canStorePicture(pictures() + "gone.png", pictures()));
}

TEST_F(EnginePicturesTest, ImportedIconIsConvertedToPng)
{
    const QImage original = pattern(16, 16);
    const std::string path = outside("ts.ico", encoded(original, "ICO"));
    // Makes sure the conversion is tested: a file with a PNG signature would simply be copied.
    ASSERT_FALSE(isPngFile(path));
    ASSERT_TRUE(canStorePicture(path, pictures()));
    EXPECT_EQ(storePicture(path, "Imported", pictures()), "Imported.png");
    EXPECT_EQ(m_data.read("s_img/Imported.png").substr(0, 8), kPngSignature);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(pictures() + "Imported.png"), "PNG"));
    EXPECT_TRUE(samePixels(image, original));
}

// An icon file with several sizes, each entry held as a bitmap icon of its own.
std::string multiSizeIcon(const std::vector<QImage>& images)
{
    // The length is given because the header holds zero bytes, at which a plain literal would end.
    // It is followed by the image count, low byte first; one byte is filled in, so this helper
    // serves up to 255 images.
    std::string header("\0\0\1\0", 4);
    header += static_cast<char>(images.size());
    header += '\0';
    std::string entries;
    std::string data;
    // The image data begins after the 6-byte header and one 16-byte entry per image: 6 + 16 * 3 =
    // 54 for three images.
    const std::size_t dataStart = 6 + 16 * images.size();
    for (const QImage& image : images) {
        const std::string single = encoded(image, "ICO");
        // A single-image icon is its 6-byte header, one 16-byte entry and the image data.
        std::string entry = single.substr(6, 16);
        const auto offset = static_cast<std::uint32_t>(dataStart + data.size());
        // Bytes 12 to 15 of an entry hold the data's offset, lowest byte first. The single icon's
        // own offset, 22, no longer fits once several entries stand in front of the data.
        for (int i = 0; i < 4; ++i) {
            entry[12 + i] = static_cast<char>((offset >> (8 * i)) & 0xff);
        }
        entries += entry;
        // 6 header bytes and 16 entry bytes make 22, where the image data of a single icon starts.
        data += single.substr(22);
    }
    return header + entries + data;
}

TEST_F(EnginePicturesTest, IconWithSeveralSizesGivesTheOneClosestToThePopupSize)
{
    const QImage small = pattern(8, 8);
    const QImage wanted = pattern(16, 16).mirrored();
    const QImage large = pattern(48, 48);
    // The wanted picture stands last and is mirrored, so neither taking the first entry nor
    // scaling the large one down would match it.
    const std::string path = outside("ts.ico", multiSizeIcon({large, small, wanted}));
    EXPECT_EQ(storePicture(path, "Multi", pictures()), "Multi.png");
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(pictures() + "Multi.png"), "PNG"));
    EXPECT_TRUE(samePixels(image, wanted)) << image.width();
}

// With the format named, bytes of another type give a null image, whose size does not match the
// expected picture.
QImage decodedPng(const std::string& bytes)
{
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "PNG");
}

// A package's picture is rewritten: whatever the sender's file held beside its pixels stays behind.
TEST(PackagePictureTest, DecodablePicturesComeBackAsFreshPngWithTheSamePixels)
{
    const QImage original = pattern(18, 18);
    // Text after the end of the image data, which a decoder ignores and a plain copy would carry
    // along.
    const std::string trailer = "\n[Desktop Entry]\nExec=xterm\n<script>alert(1)</script>";
    const std::vector<QImage> twoSizes{pattern(48, 48), original.mirrored()};
    struct Case {
        const char* name;
        std::string bytes;
        QImage expected;
    };
    // The last case has exactly the largest permitted side; the test after this one goes one pixel
    // beyond it.
    const Case cases[] = {
        {"png", encoded(original, "PNG"), original},
        {"png with a trailer", encoded(original, "PNG") + trailer, original},
        {"bmp", encoded(original, "BMP"), original},
        {"ico", encoded(original, "ICO"), original},
        {"ico of two sizes", multiSizeIcon(twoSizes), original.mirrored()},
        {"largest allowed", encoded(pattern(kMaxPackagePictureSide, 4), "PNG"), pattern(kMaxPackagePictureSide, 4)},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> png = pngOfPicture(c.bytes);
        ASSERT_TRUE(png.has_value()) << c.name;
        EXPECT_EQ(png->substr(0, 8), kPngSignature) << c.name;
        EXPECT_EQ(png->find("Desktop Entry"), std::string::npos) << c.name;
        EXPECT_TRUE(samePixels(decodedPng(*png), c.expected)) << c.name;
    }
    // JPEG loses detail, so just the size is compared. The check for a picture chosen by the user
    // refuses JPEG, whereas a package's picture may come as one.
    const std::optional<std::string> jpeg = pngOfPicture(encoded(original, "JPEG"));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(decodedPng(*jpeg).size(), original.size());
}

TEST(PackagePictureTest, AnythingElseIsRefused)
{
    const std::string png = encoded(pattern(18, 18), "PNG");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Being cut in half leaves the signature and size intact, so the missing image data has to be
    // noticed. The two oversized pictures pass the limit by one pixel, once in width and once in
    // height.
    const Case cases[] = {
        {"empty", ""},
        {"signature and junk", kPngSignature + std::string(200, '\x5a')},
        {"cut in half", png.substr(0, png.size() / 2)},
        {"desktop entry", "[Desktop Entry]\nType=Application\nExec=xterm\n"},
        {"html", "<html><img src=\"file:///etc/passwd\"></html>"},
        {"svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\"><image "
                "href=\"file:///etc/hosts\"/></svg>"},
        // Formats the image readers know, but no picture format a sender has any business using.
        {"ppm", "P6\n18 18\n255\n" + std::string(18 * 18 * 3, '\x40')},
        {"xpm", "/* XPM */\nstatic char* x[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n"},
        {"too wide", encoded(pattern(kMaxPackagePictureSide + 1, 4), "PNG")},
        {"too high", encoded(pattern(4, kMaxPackagePictureSide + 1), "BMP")},
    };
    for (const Case& c : cases) {
        // Refusal comes as an empty optional, whereas storePicture throws a PictureError.
        EXPECT_FALSE(pngOfPicture(c.bytes).has_value()) << c.name;
    }
}

// An icon whose directory names one picture many times, each entry stating the size it likes: the directory
// decides which entry is decoded, so a stranger's picture is decoded once at most, never once per entry.
std::string iconOfOnePicture(const std::string& picture, std::size_t entries, int statedSide)
{
    std::string icon("\0\0\1\0", 4);
    // The count takes two bytes, lowest first: 5000 is 0x1388, stored as 0x88 0x13.
    icon += static_cast<char>(entries & 0xFF);
    icon += static_cast<char>((entries >> 8) & 0xFF);
    // The entries share this one offset, right behind the directory: 6 + 16 * 3 = 54 for three of
    // them.
    const auto offset = static_cast<std::uint32_t>(6 + 16 * entries);
    for (std::size_t i = 0; i < entries; ++i) {
        std::string entry(16, '\0');
        // Width and height take one byte each, and in the ICO format 0 stands for 256.
        entry[0] = static_cast<char>(statedSide & 0xFF);
        entry[1] = static_cast<char>(statedSide & 0xFF);
        entry[4] = 1;
        entry[6] = 32;
        for (int b = 0; b < 4; ++b) {
            // Bytes 8 to 11 give the length of the picture data and bytes 12 to 15 its offset,
            // both lowest byte first.
            entry[8 + b] = static_cast<char>((picture.size() >> (8 * b)) & 0xFF);
            entry[12 + b] = static_cast<char>((offset >> (8 * b)) & 0xFF);
        }
        icon += entry;
    }
    return icon + picture;
}

TEST(PackagePictureTest, IconDirectoryDecidesWhatIsDecoded)
{
    // Large enough that decoding it once per entry would take many minutes.
    QImage hugeImage(2000, 2000, QImage::Format_ARGB32);
    hugeImage.fill(Qt::darkCyan);
    const std::string huge = encoded(hugeImage, "PNG");
    const std::string small = encoded(pattern(18, 18), "PNG");
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;
    };
    // The small picture decodes with 3 entries but not with 5000, so the number of entries alone
    // can refuse an icon. The huge one is refused even where its entries claim a side of 18. In
    // the last case the directory fills 54 of the 100 bytes, leaving 46 for a picture stated to be
    // longer.
    const Case cases[] = {
        {"thousands of entries, one huge picture", iconOfOnePicture(huge, 5000, 0), false},
        {"thousands of entries, one small picture", iconOfOnePicture(small, 5000, 18), false},
        {"few entries, one huge picture stated small", iconOfOnePicture(huge, 3, 18), false},
        {"few entries, one small picture", iconOfOnePicture(small, 3, 18), true},
        {"an entry beyond the end", iconOfOnePicture(small, 3, 18).substr(0, 100), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pngOfPicture(c.bytes).has_value(), c.decodes) << c.name;
    }
}

TEST_F(EnginePicturesTest, UndecodableFileIsNotStored)
{
    // The second text begins with BM and would pass for a BMP by its leading bytes, yet it has to
    // be refused because no bitmap follows.
    for (const std::string& bytes : {std::string(), std::string("BM but no bitmap"), std::string("<html>404</html>")}) {
        const std::string path = outside("ts.ico", bytes);
        EXPECT_FALSE(canStorePicture(path, pictures()));
        EXPECT_THROW(storePicture(path, "Foo", pictures()), PictureError);
        // A failed store must not leave an empty or partial file under the engine's name.
        EXPECT_FALSE(std::filesystem::exists(pictures() + "Foo.png"));
    }
}

TEST_F(EnginePicturesTest, TitleWithSlashCannotLeaveThePicturesFolder)
{
    // The signature alone is enough for a PNG to be stored, so the title is what makes this call
    // fail.
    const std::string path = outside("a.png", kPngSignature);
    EXPECT_THROW(storePicture(path, "../Foo", pictures()), PictureError);
    // From s_img, ../Foo would lead to this place in the folder above.
    EXPECT_FALSE(std::filesystem::exists(m_data.file("Foo.png")));
}

TEST_F(EnginePicturesTest, MissingPicturesFolderIsAWriteError)
{
    // The picture itself is acceptable and the target folder is missing, hence WriteError and not
    // PictureError. The folder is not created on demand.
    EXPECT_THROW(storePicture(outside("a.png", kPngSignature), "Foo", m_data.file("nowhere/")), WriteError);
}

} // namespace
} // namespace ts::pictures
