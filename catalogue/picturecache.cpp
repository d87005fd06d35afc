#include "catalogue/picturecache.h"

#include "catalogue/cataloguefile.h"
#include "common/picturesfolder.h"
#include "common/stampfolder.h"
#include "common/wholefile.h"
#include "common/writeerror.h"

#include <QPainter>
#include <cstring>
#include <future>
#include <set>
#include <vector>

namespace ts::pictures {
namespace {

constexpr std::size_t kBytesPerPixel = 4;
// Below this a second thread costs more than it saves.
constexpr std::size_t kPicturesForTwoThreads = 1000;

bool startsLikePng(const std::string& bytes)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    return bytes.compare(0, sizeof kSignature - 1, kSignature, sizeof kSignature - 1) == 0;
}

QImage imageOf(const CachedPicture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * kBytesPerPixel;
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.scanLine(y), picture.pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    }
    return image;
}

std::string pixelsOf(const QImage& image)
{
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * kBytesPerPixel;
    std::string pixels;
    pixels.reserve(rowBytes * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    return pixels;
}

// A picture's entry and the pixels it points to, while a new cache is put together.
struct Fresh {
    CachedPicture entry;
    std::string pixels;
};

// The entry of a file as it is now: nothing when the module would not show a decoded picture for it (no PNG,
// damaged, too large), so that it goes to the file as before.
std::optional<Fresh> decodeFile(const std::string& name, const std::string& path, std::int64_t nowNs)
{
    const std::optional<FileStamp> stamp = fileStamp(path);
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!stamp || !bytes || !startsLikePng(*bytes)) {
        return std::nullopt;
    }
    const QImage image = decodeEnginePicture(*bytes);
    if (image.isNull() || image.width() > PictureCacheFile::kMaxSide || image.height() > PictureCacheFile::kMaxSide) {
        return std::nullopt;
    }
    Fresh fresh;
    fresh.entry.name = name;
    fresh.entry.stamp = *stamp;
    fresh.entry.width = image.width();
    fresh.entry.height = image.height();
    // The stamp was taken before the bytes: a write in between leaves the file with another stamp than the entry,
    // so the entry never stands for it.
    if (!PictureCacheFile::settled(*stamp, nowNs)) {
        fresh.entry.contentHash = contentHash(*bytes);
    }
    fresh.pixels = pixelsOf(image);
    return fresh;
}

// The old entry where it still holds, taken over without decoding; a change of its settling still counts.
std::optional<Fresh> keptEntry(const PictureCacheFile* old, const std::string& name, const StampFolder& pictures,
                               std::int64_t nowNs, bool& changed)
{
    const CachedPicture* entry = old ? old->find(name) : nullptr;
    if (entry == nullptr || !stillMatches(*entry, pictures)) {
        return std::nullopt;
    }
    Fresh fresh{*entry, std::string(entry->pixels)};
    if (fresh.entry.contentHash && PictureCacheFile::settled(fresh.entry.stamp, nowNs)) {
        fresh.entry.contentHash.reset();
        changed = true;
    }
    return fresh;
}

std::set<std::string> pictureNames(const std::string& dataFolder)
{
    std::set<std::string> names;
    for (const SearchEngine& engine : CatalogueFile(dataFolder).load()) {
        if (engine.picture && !engine.picture->empty()) {
            names.insert(*engine.picture);
        }
    }
    return names;
}

std::optional<PictureCacheFile> readCache(const std::string& dataFolder)
{
    std::optional<std::string> bytes = readWholeFile(dataFolder + PictureCacheFile::kFileName);
    if (!bytes) {
        return std::nullopt;
    }
    return PictureCacheFile::decode(std::move(*bytes));
}

} // namespace

QImage onWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDevicePixelRatio(image.devicePixelRatio());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

// Decoded from a copy of the bytes: nothing of the image may point into memory that goes with the caller.
QImage decodeEnginePicture(const std::string& bytes)
{
    const QImage image = QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "PNG");
    return image.isNull() ? image : onWhite(image);
}

PictureCache::PictureCache(const std::string& dataFolder) : m_file(readCache(dataFolder))
{
    if (!m_file) {
        return;
    }
    // A look at a file's stamp is a system call; with thousands of pictures the calls are shared out over two
    // threads, each with its own half.
    const StampFolder pictures(dataFolder + kPicturesFolder);
    const std::vector<CachedPicture>& entries = m_file->pictures();
    m_current.assign(entries.size(), 0);
    const auto check = [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            m_current[i] = stillMatches(entries[i], pictures) ? 1 : 0;
        }
    };
    if (entries.size() < kPicturesForTwoThreads) {
        check(0, entries.size());
        return;
    }
    const std::size_t half = entries.size() / 2;
    std::future<void> secondHalf = std::async(std::launch::async | std::launch::deferred, check, half, entries.size());
    check(0, half);
    secondHalf.get();
}

QImage PictureCache::picture(const std::string& name) const
{
    const CachedPicture* entry = m_file ? m_file->find(name) : nullptr;
    if (entry == nullptr || !m_current[static_cast<std::size_t>(entry - m_file->pictures().data())]) {
        return QImage();
    }
    return imageOf(*entry);
}

bool PictureCache::refresh(const std::string& dataFolder, std::int64_t nowNs)
{
    const std::optional<PictureCacheFile> old = readCache(dataFolder);
    const StampFolder folder(dataFolder + kPicturesFolder);
    std::vector<Fresh> pictures;
    bool changed = !old;
    for (const std::string& name : pictureNames(dataFolder)) {
        std::optional<Fresh> picture = keptEntry(old ? &*old : nullptr, name, folder, nowNs, changed);
        if (!picture) {
            picture = decodeFile(name, folder.path(name), nowNs);
            changed = changed || picture || (old && old->find(name));
        }
        if (picture) {
            pictures.push_back(std::move(*picture));
        }
    }
    changed = changed || !old || old->pictures().size() != pictures.size();
    bool unsettled = false;
    std::vector<CachedPicture> entries;
    for (Fresh& picture : pictures) {
        picture.entry.pixels = picture.pixels;
        unsettled = unsettled || picture.entry.contentHash.has_value();
        entries.push_back(picture.entry);
    }
    if (changed) {
        try {
            writeWholeFile(dataFolder + PictureCacheFile::kFileName, PictureCacheFile::encode(std::move(entries)));
        } catch (const WriteError&) {
            // The module decodes the files meanwhile.
        }
    }
    return unsettled;
}

} // namespace ts::pictures
