/*
 * Makes the popup's pixmaps for a given device pixel ratio from compiled-in resources, engine
 * files, the picture cache or direct painting. Loaded pictures stay a QImage until atRatio has
 * scaled them and set their ratio, and become a QPixmap last. Engine pictures fall back step by
 * step, from cache to file to a built-in picture, with a null image as the signal to go on. The
 * group picture and the text button are painted in window coordinates on a pixmap that already
 * carries its ratio.
 */
#include "quicksearch/pictures.h"

#include "catalogue/picturecache.h"
#include "common/wholefile.h"
#include "quicksearch/popuplayout.h"
#include "quicksearch/popupstyle.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>

namespace ts::quicksearch {
namespace {

// Decoded from a copy of the bytes: nothing of the image may point into the module's data after unloading.
QImage decodePng(const QByteArray& bytes)
{
    return QImage::fromData(bytes, "PNG");
}

// A file that is missing and one that does not decode both give a null image, which builtInImage
// uses to notice an absent large drawing.
QImage resourceImage(const QString& fileName)
{
    QFile file(QString::fromUtf8(":/tapseek/") + fileName);
    return file.open(QIODevice::ReadOnly) ? decodePng(file.readAll()) : QImage();
}

QSize devicePixels(QSize size, qreal devicePixelRatio)
{
    // Rounds to the nearest pixel instead of cutting off: 18 at a ratio of 1.25 is 22.5 and
    // becomes 23.
    return QSize(static_cast<int>(std::lround(size.width() * devicePixelRatio)),
                 static_cast<int>(std::lround(size.height() * devicePixelRatio)));
}

// `image` drawn for `drawnRatio`, brought to `devicePixelRatio`: smoothly scaled where the two differ.
QImage atRatio(QImage image, qreal drawnRatio, qreal devicePixelRatio)
{
    if (image.isNull()) {
        return image;
    }
    if (drawnRatio != devicePixelRatio) {
        // Goes through the size in the window: 36 pixels drawn for ratio 2 are 18 there, and at
        // ratio 1.5 become 27.
        const QSize logical = devicePixels(image.size(), 1.0 / drawnRatio);
        image = image.scaled(devicePixels(logical, devicePixelRatio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Needed even when nothing was scaled: Qt divides the pixel size by this ratio, so without it
    // a 27 pixel image would take 27 units in the window instead of 18.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage builtInImage(const char* name, qreal devicePixelRatio)
{
    const QString base = QString::fromUtf8(name);
    // A ratio of 1.25 also starts from the large drawing and shrinks it; without a large one, the
    // small drawing is scaled up.
    if (devicePixelRatio > 1.0) {
        const QImage large = resourceImage(base + QString::fromUtf8("@2x.png"));
        if (!large.isNull()) {
            return atRatio(large, 2.0, devicePixelRatio);
        }
    }
    return atRatio(resourceImage(base + QString::fromUtf8(".png")), 1.0, devicePixelRatio);
}

// Blank room between a text button's box and its text: enough that no letter touches the box, in any font.
constexpr QSize kTextButtonPadding(6, 1);

QPixmap onWhite(const QImage& image)
{
    // The qualification matters: a plain onWhite here would call this function itself.
    return QPixmap::fromImage(pictures::onWhite(image));
}

} // namespace

QPixmap builtInPicture(const char* name, qreal devicePixelRatio)
{
    return QPixmap::fromImage(builtInImage(name, devicePixelRatio));
}

QPixmap enginePicture(const std::string& path, qreal devicePixelRatio)
{
    // Testing the signature first separates an engine without a PNG picture, a missing file
    // included, from one whose picture is damaged.
    if (!isPngFile(path)) {
        return onWhite(builtInImage("DefaultEngineIcon", devicePixelRatio));
    }
    const std::optional<std::string> bytes = readWholeFile(path);
    // A failed read ends as a null image too, so it shows the same tile as a failed decode.
    const QImage image = bytes ? pictures::decodeEnginePicture(*bytes) : QImage();
    if (image.isNull()) {
        return onWhite(builtInImage("UnreadablePicture", devicePixelRatio));
    }
    return QPixmap::fromImage(atRatio(image, 1.0, devicePixelRatio));
}

QPixmap enginePicture(const pictures::PictureCache& cache, const std::string& pictureFolder, const std::string& name,
                      qreal devicePixelRatio)
{
    const QImage cached = cache.picture(name);
    if (cached.isNull()) {
        // The two strings are joined as they are, so the folder must end with its separator.
        return enginePicture(pictureFolder + name, devicePixelRatio);
    }
    return QPixmap::fromImage(atRatio(cached, 1.0, devicePixelRatio));
}

QPixmap groupPicture(qreal devicePixelRatio)
{
    const QSize size(layout::kIconSize, layout::kIconSize);
    QPixmap picture(devicePixels(size, devicePixelRatio));
    // Set before the painter starts, so that all coordinates below count window units and not
    // device pixels.
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const int page = 11;
    // Counts down so that the rear page at (7, 1) comes first and the front one at (1, 7) covers
    // it. With 11 pixels each, the pages end at 18, exactly the icon's edge.
    for (int i = 2; i >= 0; --i) {
        const QRect frame(1 + 3 * i, 1 + 3 * (2 - i), page, page);
        painter.fillRect(frame, i == 0 ? QColor(style::kOutline).lighter(170) : QColor(Qt::white));
        painter.setPen(style::kOutline);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, hence the shortening.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    return picture;
}

QPixmap textButtonPicture(const QString& text, const QFont& font, const QColor& colour, qreal devicePixelRatio)
{
    const QFontMetrics metrics(font);
    // The padding counts on both sides and includes the box line: text 14 wide and 12 high gives a
    // button of 26 by 14.
    const QSize size(metrics.horizontalAdvance(text) + 2 * kTextButtonPadding.width(),
                     metrics.height() + 2 * kTextButtonPadding.height());
    QPixmap picture(devicePixels(size, devicePixelRatio));
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QRect box(QPoint(0, 0), size);
    for (const QRect& edge : {QRect(0, 0, size.width(), 1), QRect(0, size.height() - 1, size.width(), 1),
                              QRect(0, 0, 1, size.height()), QRect(size.width() - 1, 0, 1, size.height())}) {
        painter.fillRect(edge, colour);
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
    return picture;
}

bool isPngFile(const std::string& path)
{
    static constexpr std::array<unsigned char, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};
    std::ifstream file(path, std::ios::binary);
    std::array<char, 8> head{};
    // Fails for a file that cannot be opened and for one shorter than eight bytes.
    if (!file.read(head.data(), head.size())) {
        return false;
    }
    for (std::size_t i = 0; i < head.size(); ++i) {
        // Where char is signed, the byte 137 reads as -119 and would never match without the cast.
        if (static_cast<unsigned char>(head[i]) != kSignature[i]) {
            return false;
        }
    }
    return true;
}

} // namespace ts::quicksearch
