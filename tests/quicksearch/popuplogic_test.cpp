#include "catalogue/cataloguefile.h"
#include "catalogue/picturecache.h"
#include "common/wholefile.h"
#include "quicksearch/pictures.h"
#include "quicksearch/popuplayout.h"
#include "quicksearch/transparency.h"
#include "tempfolder.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace ts::quicksearch {
namespace {

TEST(PopupLayout, PlacementKeepsTheWindowInsideTheWorkArea)
{
    struct Case {
        QPoint pointer;
        QSize size;
        QRect area;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 100}, {131, 47}, {0, 0, 1280, 800}, {100, 100}},
        {{1270, 300}, {131, 47}, {0, 0, 1280, 800}, {1149, 300}},
        {{1900, 1070}, {131, 68}, {0, 0, 1920, 1040}, {1789, 972}},
        // A second monitor left of the primary one: the window stays on the pointer's monitor.
        {{-300, 200}, {131, 47}, {-1280, 0, 1280, 1024}, {-300, 200}},
        {{-5, 200}, {131, 47}, {-1280, 0, 1280, 1024}, {-131, 200}},
        // Panels at the top and left are respected too.
        {{2, 3}, {131, 47}, {40, 24, 1240, 776}, {40, 24}},
        // A window larger than the area keeps its top left corner inside.
        {{10, 10}, {446, 68}, {0, 0, 300, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout::placeInWorkArea(c.pointer, c.size, c.area), c.expected)
            << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST(PopupLayout, SizeAndIconPlaces)
{
    EXPECT_EQ(layout::popupSize(0, 5), QSize(130, 47));
    EXPECT_EQ(layout::popupSize(21, 20), QSize(446, 68));
    EXPECT_EQ(layout::popupSize(41, 20), QSize(446, 89));
    EXPECT_EQ(layout::iconCell(20, 20), (layout::Cell{1, 0}));
    EXPECT_EQ(layout::iconCell(3, 0), (layout::Cell{3, 0})) << "fewer than one icon per row counts as one";
}

// A view that fits keeps the design's size to the pixel; one that does not is cut to the area, with room left
// below for the search field when it is too tall, and room for the scroll bar the other way.
TEST(PopupLayout, ViewTooLargeForTheWorkAreaIsCutToIt)
{
    struct Case {
        QSize popup;
        QSize area;
        QSize expected;
    };
    constexpr int kBar = 16;
    const Case cases[] = {
        {{446, 68}, {1280, 800}, {446, 68}},
        {{446, 800}, {1280, 800}, {446, 800}},    // exactly as tall as the area: the design's size
        {{446, 801}, {1280, 800}, {462, 755}},    // one pixel more: room for the field below, and for the bar
        {{1275, 801}, {1280, 800}, {1280, 755}},  // the bar's room only as far as the area reaches
        {{2126, 1059}, {1280, 800}, {1280, 755}}, // both ways
        {{2126, 68}, {1280, 800}, {1280, 84}},    // only across
        {{2126, 790}, {1280, 800}, {1280, 800}},
        {{446, 5276}, {100, 60}, {130, 47}}, // a tiny area: still one row, kMinWidth wide
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout::fitInWorkArea(c.popup, c.area, kBar), c.expected)
            << c.popup.width() << "x" << c.popup.height();
    }
}

// The grid of 7 icons, 3 in a row: rows at 4..21, 25..42 and 46..63 down, the same across; the last row holds
// one icon.
TEST(PopupLayout, IconUnderAPoint)
{
    struct Case {
        QPoint point;
        std::optional<int> icon;
    };
    const Case cases[] = {
        {{4, 4}, 0},
        {{21, 21}, 0},
        {{3, 4}, std::nullopt},
        {{4, 3}, std::nullopt},
        {{22, 10}, std::nullopt},
        {{24, 10}, std::nullopt},
        {{25, 10}, 1},
        {{4, 46}, 6},
        {{21, 63}, 6},
        {{25, 46}, std::nullopt},
        {{46, 46}, std::nullopt},
        {{67, 46}, std::nullopt},
        {{10, 64}, std::nullopt},
        {{10, 67}, std::nullopt},
        {{68, 4}, std::nullopt},
        {{84, 25}, std::nullopt},
        {{-1, -1}, std::nullopt},
        {{46, 25}, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout::iconAt(c.point, 7, 3), c.icon) << c.point.x() << "," << c.point.y();
    }
    for (int icon = 0; icon < 7; ++icon) {
        const QRect place = layout::iconRect(icon, 3);
        EXPECT_EQ(layout::iconAt(place.topLeft(), 7, 3), icon);
        EXPECT_EQ(layout::iconAt(place.bottomRight(), 7, 3), icon);
        EXPECT_EQ(layout::iconAt(place.bottomRight() + QPoint(1, 0), 7, 3), std::nullopt) << icon;
    }
    EXPECT_EQ(layout::iconRect(6, 3), QRect(4, 46, 18, 18));
    EXPECT_EQ(layout::iconGridSize(7, 3), QSize(64, 64));
    EXPECT_EQ(layout::iconGridSize(2, 3), QSize(43, 22));
    EXPECT_EQ(layout::iconGridSize(0, 3), QSize(0, 0));
}

TEST(Transparency, PercentToAlpha)
{
    EXPECT_EQ(percentToAlpha(100), 255);
    EXPECT_EQ(percentToAlpha(50), 127);
    EXPECT_EQ(percentToAlpha(10), 25);
    EXPECT_EQ(percentToAlpha(0), 25) << "never fainter than the settings page allows";
    EXPECT_EQ(percentToAlpha(250), 255);
}

TEST(Pictures, OnlyFilesWithThePngSignatureArePngFiles)
{
    test::TempFolder folder;
    folder.write("good.png", std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
    folder.write("short.png", std::string("\x89PNG", 4));
    folder.write("gif.png", "GIF89a....");
    EXPECT_TRUE(isPngFile(folder.file("good.png")));
    EXPECT_FALSE(isPngFile(folder.file("short.png")));
    EXPECT_FALSE(isPngFile(folder.file("gif.png")));
    EXPECT_FALSE(isPngFile(folder.file("missing.png")));
}

// Pictures need an application object, but no display.
class EnginePictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "quicksearch_popup_test";
        static char* argv[] = {name, nullptr};
        s_application = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { s_application.reset(); }

    static std::unique_ptr<QGuiApplication> s_application;
};

std::unique_ptr<QGuiApplication> EnginePictureTest::s_application;

QImage onWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

std::string pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A picture that starts like a PNG picture and cannot be read used to end the whole popup; now only its own icon
// shows that something is wrong with it.
TEST_F(EnginePictureTest, UnreadablePictureShowsThePlaceholder)
{
    QImage own(18, 18, QImage::Format_RGB32);
    own.fill(QColor(10, 120, 30));
    const std::string png = pngOf(own);
    const QImage fallback = onWhite(builtInPicture("DefaultEngineIcon").toImage());
    const QImage placeholder = onWhite(builtInPicture("UnreadablePicture").toImage());
    ASSERT_FALSE(placeholder.isNull());
    ASSERT_NE(placeholder, fallback);
    struct Case {
        const char* name;
        bool exists;
        std::string content;
        QImage expected;
    };
    const Case cases[] = {
        {"missing", false, "", fallback},
        {"no PNG", true, "GIF89a....", fallback},
        {"signature and junk", true, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'j'), placeholder},
        {"cut short", true, png.substr(0, png.size() - 20), placeholder},
        {"readable", true, png, own},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        if (c.exists) {
            folder.write(c.name, c.content);
        }
        EXPECT_EQ(enginePicture(folder.file(c.name)).toImage().convertToFormat(QImage::Format_RGB32), c.expected)
            << c.name;
    }
}

// On a screen scaled by 2 the built-in pictures come from their drawings at twice the size, not from an
// enlargement of the small ones, and an engine's own picture is scaled smoothly; the size in the window stays.
TEST_F(EnginePictureTest, ScaledScreenGetsPicturesWithTwiceThePixels)
{
    for (const char* name : {"DefaultEngineIcon", "UnreadablePicture", "close_", "extp_", "edit_", "help_"}) {
        const QPixmap small = builtInPicture(name);
        const QPixmap large = builtInPicture(name, 2.0);
        ASSERT_FALSE(small.isNull()) << name;
        EXPECT_EQ(large.size(), small.size() * 2) << name;
        EXPECT_EQ(large.devicePixelRatio(), 2.0) << name;
        EXPECT_EQ(large.deviceIndependentSize().toSize(), small.size()) << name;
    }
    const QImage icon = builtInPicture("DefaultEngineIcon", 2.0).toImage();
    EXPECT_EQ(icon.size(), QSize(36, 36));
    const QImage enlarged = builtInPicture("DefaultEngineIcon").toImage().scaled(36, 36);
    EXPECT_NE(icon.convertToFormat(QImage::Format_ARGB32), enlarged.convertToFormat(QImage::Format_ARGB32))
        << "drawn at twice the size, the lens is rounder than its enlargement";

    // Stripes of two colours: a smooth scaling mixes them where they meet, a plain enlargement never does.
    QImage own(18, 18, QImage::Format_RGB32);
    for (int x = 0; x < 18; ++x) {
        for (int y = 0; y < 18; ++y) {
            own.setPixelColor(x, y, x % 2 == 0 ? QColor(200, 0, 0) : QColor(0, 0, 200));
        }
    }
    test::TempFolder folder;
    folder.write("own.png", pngOf(own));
    const QPixmap picture = enginePicture(folder.file("own.png"), 2.0);
    EXPECT_EQ(picture.size(), QSize(36, 36));
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(18, 18));
    const QImage scaled = picture.toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(scaled, own.scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_NE(scaled, own.scaled(36, 36)) << "no plain enlargement";
    EXPECT_EQ(enginePicture(folder.file("own.png")).size(), QSize(18, 18)) << "unscaled screens keep the file's pixels";
    EXPECT_EQ(enginePicture(folder.file("missing.png"), 2.0).size(), QSize(36, 36));
}

// The options panel's OK: its box grows with the font, the text never touches the box, and a scaled screen gets
// the same box with twice the pixels rather than an enlargement of small letters.
TEST_F(EnginePictureTest, TextButtonHoldsItsTextInsideTheBoxAtEveryScale)
{
    const QColor outline(92, 105, 148);
    for (const int pixelSize : {9, 20}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        const QSize logical = textButtonPicture(QStringLiteral("OK"), font, outline).size();
        EXPECT_GT(logical.width(), QFontMetrics(font).horizontalAdvance(QStringLiteral("OK")));
        EXPECT_GT(logical.height(), QFontMetrics(font).height());
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap picture = textButtonPicture(QStringLiteral("OK"), font, outline, ratio);
            ASSERT_EQ(picture.deviceIndependentSize().toSize(), logical) << pixelSize << " at " << ratio;
            const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
            const int edge = static_cast<int>(ratio);
            const QRect box = image.rect();
            const QRect inside = box.adjusted(edge, edge, -edge, -edge);
            int textPixels = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor colour = image.pixelColor(x, y);
                    if (!inside.contains(x, y)) {
                        ASSERT_EQ(colour, outline) << "the box at " << x << "," << y;
                    } else if (!inside.adjusted(edge, edge, -edge, -edge).contains(x, y)) {
                        ASSERT_EQ(colour, QColor(Qt::white)) << "room inside the box at " << x << "," << y;
                    } else if (colour != QColor(Qt::white)) {
                        ++textPixels;
                    }
                }
            }
            EXPECT_GT(textPixels, 0) << "the text is drawn";
        }
    }
}

// The press takes a picture from the cache where it vouches for the file and decodes the file otherwise; either
// way the icon looks the same, on a plain screen and on a scaled one.
TEST_F(EnginePictureTest, CachedPictureLooksLikeTheDecodedFile)
{
    test::TempFolder data;
    QImage own(18, 18, QImage::Format_ARGB32);
    own.fill(QColor(0, 90, 200, 140));
    own.setPixelColor(3, 4, QColor(250, 200, 0));
    std::filesystem::create_directory(data.file("s_img"));
    writeWholeFile(data.file("s_img/own.png"), pngOf(own));
    SearchEngine engine;
    engine.title = "Own";
    engine.picture = "own.png";
    CatalogueFile(data.path()).writeBack({engine});
    const std::string pictureFolder = data.file("s_img/");

    const pictures::PictureCache none(data.path());
    ASSERT_TRUE(none.picture("own.png").isNull());
    pictures::PictureCache::refresh(data.path());
    const pictures::PictureCache cache(data.path());
    ASSERT_FALSE(cache.picture("own.png").isNull());
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage decoded = enginePicture(pictureFolder + "own.png", ratio).toImage();
        EXPECT_EQ(enginePicture(cache, pictureFolder, "own.png", ratio).toImage(), decoded) << ratio;
        EXPECT_EQ(enginePicture(none, pictureFolder, "own.png", ratio).toImage(), decoded) << ratio;
    }
    EXPECT_EQ(enginePicture(cache, pictureFolder, "missing.png").toImage(),
              enginePicture(pictureFolder + "missing.png").toImage());
}

} // namespace
} // namespace ts::quicksearch
