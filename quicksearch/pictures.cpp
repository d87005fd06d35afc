#include "quicksearch/pictures.h"

#include "quicksearch/qtext.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <array>
#include <fstream>

namespace ts::quicksearch {
namespace {

// Decoded from a copy of the bytes: nothing of the image may point into the module's data after unloading.
QImage decodePng(const QByteArray& bytes)
{
    return QImage::fromData(bytes, "PNG");
}

QPixmap onWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return QPixmap::fromImage(flat);
}

} // namespace

QPixmap builtInPicture(const char* name)
{
    QFile file(QString::fromUtf8(":/tapseek/") + QString::fromUtf8(name) + QString::fromUtf8(".png"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QPixmap();
    }
    return QPixmap::fromImage(decodePng(file.readAll()));
}

QPixmap enginePicture(const std::string& path)
{
    if (!isPngFile(path)) {
        return onWhite(builtInPicture("DefaultEngineIcon").toImage());
    }
    QFile file(toQString(path));
    const QImage image = file.open(QIODevice::ReadOnly) ? decodePng(file.readAll()) : QImage();
    return onWhite(image.isNull() ? builtInPicture("UnreadablePicture").toImage() : image);
}

bool isPngFile(const std::string& path)
{
    static constexpr std::array<unsigned char, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};
    std::ifstream file(path, std::ios::binary);
    std::array<char, 8> head{};
    if (!file.read(head.data(), head.size())) {
        return false;
    }
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (static_cast<unsigned char>(head[i]) != kSignature[i]) {
            return false;
        }
    }
    return true;
}

} // namespace ts::quicksearch
