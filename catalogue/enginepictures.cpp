#include "catalogue/enginepictures.h"

#include "catalogue/icondirectory.h"
#include "common/wholefile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <fstream>
#include <limits>
#include <string_view>

namespace ts::pictures {
namespace {

constexpr int kPopupIconSize = 18;

bool startsWith(const std::string& path, std::string_view signature)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(signature.size(), '\0');
    return in.read(head.data(), static_cast<std::streamsize>(head.size())) && head == signature;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Raster formats only: a vector format would be drawn by a renderer that may follow references to other files.
bool isAcceptedFormat(const QByteArray& format)
{
    for (const char* accepted : {"png", "bmp", "ico", "gif", "jpeg"}) {
        if (format == accepted) {
            return true;
        }
    }
    return false;
}

// Qt's readers allocate at most this many megabytes for one picture (a picture of 4096 x 4096 pixels), whatever its
// header claims.
constexpr int kAllocationLimitMb = 64;

bool fitsSide(const QSize& size, int maxSide)
{
    return size.isValid() && size.width() <= maxSide && size.height() <= maxSide;
}

// One picture, and only after its header has told its size: of a GIF only its first frame. format empty: decided
// by the content.
QImage decodeOne(const QByteArray& bytes, const QByteArray& format, int maxSide)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!isAcceptedFormat(reader.format()) || !fitsSide(reader.size(), maxSide)) {
        return {};
    }
    const QImage image = reader.read();
    return fitsSide(image.size(), maxSide) ? image : QImage();
}

// An icon's directory decides which of its pictures is decoded: the one closest to the popup's size, and only it.
QImage decodePictureBytes(const QByteArray& bytes, const QByteArray& format, int maxSide)
{
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!icons::looksLikeIco(view)) {
        return decodeOne(bytes, format, maxSide);
    }
    const auto entries = icons::readIconDirectory(view);
    if (!entries) {
        return {};
    }
    const std::string picture = icons::entryPicture(view, (*entries)[icons::closestEntry(*entries, kPopupIconSize)]);
    return decodeOne(QByteArray::fromStdString(picture), icons::isPng(picture) ? "png" : "ico", maxSide);
}

// A file the user chose, or the import's picture: BMP by its own reader, since only the leading bytes decided;
// other formats by their content. Only the allocation limit bounds its size.
QImage decodePicture(const std::string& path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        return {};
    }
    return decodePictureBytes(QByteArray::fromStdString(*bytes), isBmpFile(path) ? QByteArray("bmp") : QByteArray(),
                              std::numeric_limits<int>::max());
}

std::string pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw PictureError("the picture cannot be converted");
    }
    return bytes.toStdString();
}

} // namespace

std::optional<std::string> pngOfPicture(const std::string& bytes)
{
    const QImage image = decodePictureBytes(QByteArray::fromStdString(bytes), QByteArray(), kMaxPackagePictureSide);
    if (image.isNull()) {
        return std::nullopt;
    }
    try {
        return pngBytes(image);
    } catch (const PictureError&) {
        return std::nullopt;
    }
}

bool isPngFile(const std::string& path)
{
    return startsWith(path, std::string_view("\x89PNG\r\n\x1a\n", 8));
}

bool isBmpFile(const std::string& path)
{
    return startsWith(path, "BM");
}

std::optional<UserMessage> checkChosenPicture(const std::string& path)
{
    if (isBmpFile(path) || isPngFile(path)) {
        return std::nullopt;
    }
    return UserMessage::lookedUp(language::kPictureFormatUnsupported);
}

bool canStorePicture(const std::string& path, const std::string& picturesFolder)
{
    if (folderOf(path) == picturesFolder) {
        return fileExists(path);
    }
    return isPngFile(path) || !decodePicture(path).isNull();
}

std::string storePicture(const std::string& path, const std::string& title, const std::string& picturesFolder)
{
    if (folderOf(path) == picturesFolder) {
        return fileNameOf(path);
    }
    // The title filter keeps "/" out of titles; a title that holds one anyway must not reach another folder.
    if (title.empty() || title.find('/') != std::string::npos) {
        throw PictureError("no picture name can be made from this title");
    }
    const std::string picture = title + kPictureExtension;
    if (isPngFile(path)) {
        const auto bytes = readWholeFile(path);
        if (!bytes) {
            throw PictureError("the picture cannot be read");
        }
        writeWholeFile(picturesFolder + picture, *bytes);
        return picture;
    }
    const QImage image = decodePicture(path);
    if (image.isNull()) {
        throw PictureError("the picture cannot be read");
    }
    writeWholeFile(picturesFolder + picture, pngBytes(image));
    return picture;
}

} // namespace ts::pictures
