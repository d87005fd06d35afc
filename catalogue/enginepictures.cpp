#include "catalogue/enginepictures.h"

#include "common/wholefile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdlib>
#include <fstream>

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

// How far an image is from the popup's size; ties go to the larger image, which scales down better.
int distanceFromIconSize(const QSize& size)
{
    return std::abs(size.width() - kPopupIconSize) * 2 + (size.width() < kPopupIconSize ? 1 : 0);
}

// Of a file with several images (an icon with several sizes), the one closest to the popup's size.
QImage bestImage(QImageReader& reader)
{
    reader.setAutoTransform(false);
    QImage best;
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) {
            break;
        }
        const QImage image = reader.read();
        if (!image.isNull() &&
            (best.isNull() || distanceFromIconSize(image.size()) < distanceFromIconSize(best.size()))) {
            best = image;
        }
    }
    return best;
}

// BMP by its own reader, since only the leading bytes decided; other formats by their content.
QImage decodePicture(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path), isBmpFile(path) ? QByteArray("bmp") : QByteArray());
    reader.setDecideFormatFromContent(true);
    return bestImage(reader);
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

bool fitsPackageLimit(const QSize& size)
{
    return size.width() <= kMaxPackagePictureSide && size.height() <= kMaxPackagePictureSide;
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
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!isAcceptedFormat(reader.format()) || (reader.size().isValid() && !fitsPackageLimit(reader.size()))) {
        return std::nullopt;
    }
    const QImage image = bestImage(reader);
    if (image.isNull() || !fitsPackageLimit(image.size())) {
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
