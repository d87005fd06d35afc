// Pictures come from strangers: a package's icon, a description's Image, a browser's favicon. Each input must end
// quickly whatever its header or an icon's directory claims (scripts/fuzz.sh gives these inputs one second), and
// what comes out must be a fresh PNG within the size a stranger's picture may have.
#include "catalogue/engineicon.h"
#include "catalogue/enginepictures.h"
#include "catalogue/icondirectory.h"
#include "fuzzfolder.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using ts::fuzz::check;

QImage decoded(const std::string& png)
{
    return QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
}

void checkDirectory(std::string_view bytes)
{
    const auto entries = ts::icons::readIconDirectory(bytes);
    if (!entries) {
        return;
    }
    check(!entries->empty() && entries->size() <= ts::icons::kMaxIconEntries, "a directory of few entries");
    for (const auto& entry : *entries) {
        check(entry.offset <= bytes.size() && entry.size <= bytes.size() - entry.offset, "entries lie inside");
    }
    const std::size_t chosen = ts::icons::closestEntry(*entries, 18);
    check(chosen < entries->size(), "the chosen entry is one of them");
    const std::string picture = ts::icons::entryPicture(bytes, (*entries)[chosen]);
    check(ts::icons::isPng(picture) || ts::icons::readIconDirectory(picture)->size() == 1,
          "one entry alone, as PNG or as an icon of one entry");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(ts::fuzz::bytesOf(data, size));
    checkDirectory(bytes);
    const auto png = ts::pictures::pngOfPicture(bytes);
    if (png) {
        const QImage image = decoded(*png);
        check(!image.isNull(), "the result is a PNG");
        check(image.width() <= ts::pictures::kMaxPackagePictureSide &&
                  image.height() <= ts::pictures::kMaxPackagePictureSide,
              "within the size of a stranger's picture");
    }
    const auto icon = ts::engineIconPng(bytes);
    check(icon.has_value() == png.has_value(), "the popup's icon exactly when the picture decodes");
    if (icon) {
        check(decoded(*icon).size() == QSize(18, 18), "the popup's icon is 18 x 18");
    }
    return 0;
}
