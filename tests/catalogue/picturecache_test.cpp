#include "catalogue/cataloguefile.h"
#include "catalogue/picturecache.h"
#include "common/stampfolder.h"
#include "common/wholefile.h"
#include "tempfolder.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace ts::pictures {
namespace {

constexpr std::int64_t kSecondNs = 1'000'000'000LL;

std::string pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A picture of one colour with a dot of another, so that pictures differ where a plain fill would not.
std::string picture(QColor colour, int side = 18, QColor dot = Qt::transparent)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixelColor(side / 2, side / 2, dot);
    return pngOf(image);
}

// A data folder with a catalogue and its pictures, as the resident program keeps it.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(data.file("s_img"));
        putPicture("red.png", picture(QColor(200, 0, 0)));
        putPicture("green.png", picture(QColor(0, 160, 0)));
        putPicture("blue.png", picture(QColor(0, 0, 200), 18, QColor(0, 0, 0, 120)));
        setCatalogue({{"Red", "red.png"}, {"Green", "green.png"}, {"Blue", "blue.png"}});
    }

    void putPicture(const std::string& name, const std::string& bytes) const
    {
        writeWholeFile(data.file("s_img/" + name), bytes);
    }

    void setCatalogue(const std::vector<std::pair<std::string, std::string>>& engines) const
    {
        std::vector<SearchEngine> list;
        for (const auto& [title, pictureName] : engines) {
            SearchEngine engine;
            engine.title = title;
            engine.url = "https://example.test/?q=[KEY]";
            engine.picture = pictureName;
            list.push_back(engine);
        }
        CatalogueFile(data.path()).writeBack(list);
    }

    // What the popup shows when it decodes the file itself.
    QImage fromFile(const std::string& name) const { return decodeEnginePicture(data.read("s_img/" + name)); }

    std::string cachePath() const { return data.file(PictureCacheFile::kFileName); }

    test::TempFolder data;
};

TEST_F(PictureCacheTest, RefreshedCacheGivesEachPictureAsItsFileDecodes)
{
    EXPECT_FALSE(PictureCache::refresh(data.path(), fileClockNowNs() + 60 * kSecondNs));
    ASSERT_TRUE(fileExists(cachePath()));
    const PictureCache cache(data.path());
    for (const char* name : {"red.png", "green.png", "blue.png"}) {
        const QImage cached = cache.picture(name);
        ASSERT_FALSE(cached.isNull()) << name;
        EXPECT_EQ(cached, fromFile(name)) << name;
    }
    EXPECT_TRUE(cache.picture("other.png").isNull()) << "not in the catalogue";
}

// Whatever the module would not show decoded stays out, so the module's own rules for it apply.
TEST_F(PictureCacheTest, PicturesTheCacheDoesNotHoldAreLeftToTheFiles)
{
    putPicture("gif.png", "GIF89a....");
    putPicture("damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x'));
    putPicture("large.png", picture(Qt::yellow, PictureCacheFile::kMaxSide + 1));
    setCatalogue({{"Red", "red.png"},
                  {"Gif", "gif.png"},
                  {"Damaged", "damaged.png"},
                  {"Large", "large.png"},
                  {"Missing", "missing.png"}});
    PictureCache::refresh(data.path());
    const PictureCache cache(data.path());
    EXPECT_FALSE(cache.picture("red.png").isNull());
    for (const char* name : {"gif.png", "damaged.png", "large.png", "missing.png"}) {
        EXPECT_TRUE(cache.picture(name).isNull()) << name;
    }
}

TEST_F(PictureCacheTest, WithoutACacheNothingIsVouchedFor)
{
    const PictureCache cache(data.path());
    EXPECT_TRUE(cache.picture("red.png").isNull());
}

// A picture replaced by another of the same byte count, in each way a program may do it; right after the cache
// was made the stamps may not tell, so the entries of fresh files carry the content's hash.
TEST_F(PictureCacheTest, PictureReplacedByAnotherOfTheSameSizeIsNeverShownFromTheCache)
{
    const std::string original = picture(QColor(200, 0, 0), 18, QColor(0, 0, 255));
    // Another dot, until the file has the same length as the original: PNG's compression decides.
    std::string replacement;
    for (int blue = 254; blue > 0 && replacement.size() != original.size(); --blue) {
        replacement = picture(QColor(200, 0, 0), 18, QColor(0, 0, blue));
    }
    ASSERT_EQ(replacement.size(), original.size()) << "the test needs two files of one size";
    struct Case {
        const char* name;
        bool settled; // the cache was made long after the file's last change
        void (*replace)(const std::string& path, const std::string& bytes);
    };
    const auto inPlace = [](const std::string& path, const std::string& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    };
    const auto inPlaceKeepingTheTime = [](const std::string& path, const std::string& bytes) {
        struct stat before {};
        ::stat(path.c_str(), &before);
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    };
    const auto renamedOver = [](const std::string& path, const std::string& bytes) {
        writeWholeFile(path, bytes);
    };
    const Case cases[] = {
        {"written in place", false, inPlace},
        {"written in place, time put back", false, inPlaceKeepingTheTime},
        {"renamed over", false, renamedOver},
        {"renamed over a settled picture", true, renamedOver},
        {"written in place over a settled picture, time put back", true, inPlaceKeepingTheTime},
    };
    for (const Case& c : cases) {
        putPicture("red.png", original);
        const std::int64_t now = fileClockNowNs() + (c.settled ? 60 * kSecondNs : 0);
        EXPECT_EQ(PictureCache::refresh(data.path(), now), !c.settled) << c.name;
        c.replace(data.file("s_img/red.png"), replacement);
        ASSERT_EQ(data.read("s_img/red.png"), replacement);
        EXPECT_TRUE(PictureCache(data.path()).picture("red.png").isNull()) << c.name;
        EXPECT_FALSE(PictureCache(data.path()).picture("green.png").isNull()) << c.name << ": the others still hold";

        PictureCache::refresh(data.path());
        EXPECT_EQ(PictureCache(data.path()).picture("red.png"), fromFile("red.png")) << c.name;
    }
}

// Thousands of pictures are compared with their files in two halves at once: a change is seen in either half, at
// their border and at both ends, and no other picture is taken for changed.
TEST_F(PictureCacheTest, ChangesAreSeenInEveryPartOfALargeCatalogue)
{
    constexpr int kCount = 1201;
    std::vector<std::pair<std::string, std::string>> engines;
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "p" + std::to_string(10000 + i) + ".png";
        putPicture(name, picture(QColor(i % 256, 0, 0), 2));
        engines.emplace_back("Engine " + std::to_string(i), name);
    }
    setCatalogue(engines);
    PictureCache::refresh(data.path(), fileClockNowNs() + 60 * kSecondNs);
    // The cache holds them by name; these are the first, the last and those on both sides of the middle.
    const std::vector<int> changed{0, kCount / 2 - 1, kCount / 2, kCount - 1};
    for (const int i : changed) {
        putPicture(engines[static_cast<std::size_t>(i)].second, picture(Qt::cyan, 2));
    }
    const PictureCache cache(data.path());
    for (int i = 0; i < kCount; ++i) {
        const bool isChanged = std::find(changed.begin(), changed.end(), i) != changed.end();
        EXPECT_EQ(cache.picture(engines[static_cast<std::size_t>(i)].second).isNull(), isChanged) << i;
    }
}

// Pictures are found by name: a new order, or engines that trade pictures, never shifts one onto another engine.
TEST_F(PictureCacheTest, ReorderedCatalogueKeepsEachEnginesPicture)
{
    PictureCache::refresh(data.path());
    setCatalogue({{"Blue", "blue.png"}, {"Green", "red.png"}, {"Red", "green.png"}});
    const PictureCache reordered(data.path());
    for (const SearchEngine& engine : CatalogueFile(data.path()).load()) {
        EXPECT_EQ(reordered.picture(*engine.picture), fromFile(*engine.picture)) << engine.title;
    }

    putPicture("new.png", picture(Qt::cyan));
    setCatalogue({{"New", "new.png"}, {"Red", "red.png"}});
    EXPECT_TRUE(PictureCache(data.path()).picture("new.png").isNull()) << "not yet in the cache";
    PictureCache::refresh(data.path());
    EXPECT_EQ(PictureCache(data.path()).picture("new.png"), fromFile("new.png"));
    EXPECT_TRUE(PictureCache(data.path()).picture("blue.png").isNull())
        << "gone from the catalogue, gone from the cache";
}

// A cache file that is cut short, damaged or of another format vouches for nothing, and the next refresh
// writes a good one.
TEST_F(PictureCacheTest, DamagedOrForeignCacheFileVouchesForNothing)
{
    PictureCache::refresh(data.path());
    const std::string good = data.read(PictureCacheFile::kFileName);
    ASSERT_GT(good.size(), 3 * 18 * 18 * 4u);
    std::string otherVersion = good;
    otherVersion[8] = static_cast<char>(otherVersion[8] + 1);
    std::string flippedPixel = good;
    flippedPixel[good.size() - 100] = static_cast<char>(~flippedPixel[good.size() - 100]);
    std::string flippedName = good;
    flippedName[good.find("blue.png")] = 'c';
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 24)},
        {"cut in an entry", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte more", good + "x"},
        {"another version", otherVersion},
        {"a pixel damaged", flippedPixel},
        {"a name damaged", flippedName},
        {"not a cache", std::string(good.size(), 'x')},
    };
    for (const auto& [name, bytes] : cases) {
        writeWholeFile(cachePath(), bytes);
        const PictureCache cache(data.path());
        for (const char* picture : {"red.png", "green.png", "blue.png"}) {
            EXPECT_TRUE(cache.picture(picture).isNull()) << name << ", " << picture;
        }
        PictureCache::refresh(data.path());
        EXPECT_EQ(data.read(PictureCacheFile::kFileName), good) << name;
    }
}

// A refresh made once the files have settled drops the content hashes, so the module reads no picture file.
TEST_F(PictureCacheTest, FreshPicturesAreComparedByContentUntilTheyHaveSettled)
{
    const std::int64_t now = fileClockNowNs();
    EXPECT_TRUE(PictureCache::refresh(data.path(), now));
    const std::string fresh = data.read(PictureCacheFile::kFileName);
    EXPECT_TRUE(PictureCache::refresh(data.path(), now)) << "still fresh";
    EXPECT_EQ(data.read(PictureCacheFile::kFileName), fresh) << "nothing changed, nothing written";
    EXPECT_FALSE(PictureCache::refresh(data.path(), now + PictureCacheFile::kSettleNs + kSecondNs));
    EXPECT_NE(data.read(PictureCacheFile::kFileName), fresh) << "rewritten without the hashes";
    EXPECT_FALSE(PictureCache(data.path()).picture("red.png").isNull());
}

TEST(PictureCacheFileTest, SettledOnlyWhenBothTimesLieFarEnoughBack)
{
    const std::int64_t now = 1'700'000'000 * kSecondNs;
    const std::int64_t old = now - PictureCacheFile::kSettleNs - 1;
    struct Case {
        std::int64_t modified;
        std::int64_t changed;
        bool settled;
    };
    for (const Case& c : {Case{old, old, true}, Case{old, now, false}, Case{now, old, false},
                          Case{now - PictureCacheFile::kSettleNs, old, false}, Case{now + kSecondNs, old, false}}) {
        FileStamp stamp;
        stamp.modifiedNs = c.modified;
        stamp.changedNs = c.changed;
        EXPECT_EQ(PictureCacheFile::settled(stamp, now), c.settled) << c.modified << ' ' << c.changed;
    }
}

// The case the stamp cannot tell: another content within the same tick of the file system's clock. An entry of a
// fresh file carries the content's hash for it.
TEST(PictureCacheFileTest, FreshEntryIsComparedByContentWhereTheStampCannotTell)
{
    test::TempFolder folder;
    folder.write("red.png", "the bytes now");
    const std::optional<FileStamp> stamp = fileStamp(folder.file("red.png"));
    ASSERT_TRUE(stamp);
    const StampFolder pictures(folder.path());
    CachedPicture entry;
    entry.name = "red.png";
    entry.stamp = *stamp;
    EXPECT_TRUE(stillMatches(entry, pictures)) << "a settled entry goes by its stamp";
    entry.contentHash = contentHash("the bytes then");
    EXPECT_FALSE(stillMatches(entry, pictures));
    entry.contentHash = contentHash("the bytes now");
    EXPECT_TRUE(stillMatches(entry, pictures));
    entry.name = "missing.png";
    EXPECT_FALSE(stillMatches(entry, pictures));
}

} // namespace
} // namespace ts::pictures
