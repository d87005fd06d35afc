/*
 * Turns an icon address into a small PNG file in three steps: storeEngineIcon gets the raw bytes
 * through iconBytes, has engineIconPng decode and redraw them, and writes the result last. The
 * steps share no state and report failure as an empty optional or false, so a bad address or
 * picture ends the chain before the target is touched.
 */
#include "catalogue/engineicon.h"

#include "catalogue/enginepictures.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "web/webrequest.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QUrl>

namespace ts {
namespace {

constexpr int kIconSide = 18;

// data:[<type>][;base64],<data>
std::optional<std::string> dataAddressBytes(const QString& address)
{
    const QByteArray text = address.trimmed().toLatin1();
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) {
        return std::nullopt;
    }
    // The header still carries its "data:" prefix, so only its end is tested; lower case lets
    // ";BASE64" pass too.
    const QByteArray header = text.left(comma).toLower();
    // Percent signs are decoded first, because a base64 payload may carry its "=" or "+" as %3D or
    // %2B.
    const QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1));
    if (!header.endsWith(";base64")) {
        return payload.toStdString();
    }
    // Decoding aborts at the first foreign character, so line breaks and blanks inside the payload
    // are taken out beforehand.
    const auto decoded = QByteArray::fromBase64Encoding(payload.simplified().replace(' ', QByteArray()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return decoded.decoded.toStdString();
}

} // namespace

std::optional<std::string> iconBytes(const QString& address, const QUrl& origin)
{
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        return dataAddressBytes(trimmed);
    }
    FetchLimits limits;
    limits.maxBytes = kMaxIconBytes;
    limits.origin = origin;
    const FetchResult fetched = fetchPage(QUrl(trimmed), limits);
    if (fetched.outcome != FetchResult::Outcome::Fetched) {
        return std::nullopt;
    }
    return fetched.body.toStdString();
}

std::optional<std::string> engineIconPng(const std::string& pictureBytes)
{
    const auto png = pictures::pngOfPicture(pictureBytes);
    if (!png) {
        return std::nullopt;
    }
    const QImage picture = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
    if (picture.isNull()) {
        return std::nullopt;
    }
    // A picture that already has the right size keeps its exact pixels. Otherwise the longer side
    // becomes 18: 32 x 16 turns into 18 x 9 and is drawn from row 4, with transparent rows above
    // and below.
    const QImage scaled = picture.size() == QSize(kIconSide, kIconSide)
                              ? picture
                              : picture.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(kIconSide, kIconSide, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the icon is saved.
        QPainter painter(&icon);
        painter.drawImage((kIconSide - scaled.width()) / 2, (kIconSide - scaled.height()) / 2, scaled);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!icon.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

bool storeEngineIcon(const QString& address, const QUrl& origin, const std::string& targetPath)
{
    const auto bytes = iconBytes(address, origin);
    const auto png = bytes ? engineIconPng(*bytes) : std::nullopt;
    if (!png) {
        return false;
    }
    try {
        writeWholeFile(targetPath, *png);
    } catch (const WriteError&) {
        return false;
    }
    return true;
}

} // namespace ts
