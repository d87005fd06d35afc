/*
 * Turns decoded pictures into the bytes of one cache file and back, and finds an entry by name.
 * Encoding sorts the entries and puts a header with a hash of the body in front; decoding checks
 * the magic, the version and the hash before it reads an entry, and gives nothing at the first
 * mismatch. The name order ties the parts together: encode makes it, decode insists on it, and the
 * binary search in find depends on it.
 */
#include "catalogue/picturecachefile.h"

#include "common/stampfolder.h"
#include "common/wholefile.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace ts::pictures {
namespace {

constexpr std::string_view kMagic{"TSPCACHE", 8};
// Magic, format version, number of pictures, hash of everything after this header.
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8;
constexpr std::size_t kBytesPerPixel = 4;

// Copies the value as it lies in memory, in the machine's byte order. The argument's type sets the
// number of bytes written, hence the casts at the calls: each must match the type that the reading
// side takes.
template <typename T> void put(std::string& out, T value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Reads values off the front of the bytes; once something is missing, every later read fails too.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}

    template <typename T> bool take(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (m_rest.size() < sizeof(T)) {
            m_rest = {};
            return false;
        }
        std::memcpy(&value, m_rest.data(), sizeof(T));
        m_rest.remove_prefix(sizeof(T));
        return true;
    }

    bool take(std::size_t length, std::string_view& bytes)
    {
        if (m_rest.size() < length) {
            m_rest = {};
            return false;
        }
        bytes = m_rest.substr(0, length);
        m_rest.remove_prefix(length);
        return true;
    }

    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

// Order and widths must mirror decodePicture; a change to either needs a new kFormatVersion. The
// hash is written even when absent, as 0, and the flag before it tells the two cases apart.
void encodePicture(std::string& out, const CachedPicture& picture)
{
    put(out, static_cast<std::uint32_t>(picture.name.size()));
    out += picture.name;
    put(out, picture.stamp.size);
    put(out, picture.stamp.modifiedNs);
    put(out, picture.stamp.changedNs);
    put(out, picture.stamp.inode);
    put(out, static_cast<std::uint8_t>(picture.contentHash.has_value()));
    put(out, picture.contentHash.value_or(0));
    put(out, static_cast<std::uint16_t>(picture.width));
    put(out, static_cast<std::uint16_t>(picture.height));
    out += picture.pixels;
}

std::optional<CachedPicture> decodePicture(Reader& in)
{
    CachedPicture picture;
    std::uint32_t nameLength = 0;
    std::string_view name;
    std::uint8_t hasHash = 0;
    std::uint64_t hash = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // The order of the conditions matters: nameLength has to be filled before it serves as the
    // length of the name.
    if (!in.take(nameLength) || !in.take(nameLength, name) || !in.take(picture.stamp.size) ||
        !in.take(picture.stamp.modifiedNs) || !in.take(picture.stamp.changedNs) || !in.take(picture.stamp.inode) ||
        !in.take(hasHash) || !in.take(hash) || !in.take(width) || !in.take(height)) {
        return std::nullopt;
    }
    // Checked before the pixel length is worked out, which keeps that length to at most 64 * 64 *
    // 4 = 16384 bytes.
    if (hasHash > 1 || width == 0 || height == 0 || width > PictureCacheFile::kMaxSide ||
        height > PictureCacheFile::kMaxSide) {
        return std::nullopt;
    }
    picture.name.assign(name);
    if (hasHash == 1) {
        picture.contentHash = hash;
    }
    picture.width = width;
    picture.height = height;
    if (!in.take(std::size_t{width} * height * kBytesPerPixel, picture.pixels)) {
        return std::nullopt;
    }
    return picture;
}

bool byName(const CachedPicture& left, const CachedPicture& right)
{
    return left.name < right.name;
}

} // namespace

std::string PictureCacheFile::encode(std::vector<CachedPicture> pictures)
{
    std::sort(pictures.begin(), pictures.end(), byName);
    std::string body;
    for (const CachedPicture& picture : pictures) {
        encodePicture(body, picture);
    }
    std::string out(kMagic);
    put(out, kFormatVersion);
    put(out, static_cast<std::uint32_t>(pictures.size()));
    put(out, contentHash(body));
    return out + body;
}

std::optional<PictureCacheFile> PictureCacheFile::decode(std::string bytes)
{
    if (bytes.size() < kHeaderSize || std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
        return std::nullopt;
    }
    // The bytes move into the object first, so that the views taken below point into the string it
    // owns and stay valid when the object is returned.
    PictureCacheFile file(std::move(bytes));
    const std::string_view all(*file.m_bytes);
    Reader header(all.substr(kMagic.size(), kHeaderSize - kMagic.size()));
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    std::uint64_t hash = 0;
    // These reads cannot fail: the size check left 24 - 8 = 16 header bytes, just what 4 + 4 + 8
    // need.
    header.take(version);
    header.take(count);
    header.take(hash);
    const std::string_view body = all.substr(kHeaderSize);
    if (version != kFormatVersion || contentHash(body) != hash) {
        return std::nullopt;
    }
    Reader in(body);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::optional<CachedPicture> picture = decodePicture(in);
        if (!picture) {
            return std::nullopt;
        }
        file.m_pictures.push_back(std::move(*picture));
    }
    // The hash does not cover the count in the header. A count too high runs out of bytes in the
    // loop; one too low leaves bytes over and is caught here.
    if (!in.atEnd() || !std::is_sorted(file.m_pictures.begin(), file.m_pictures.end(), byName)) {
        return std::nullopt;
    }
    return file;
}

const CachedPicture* PictureCacheFile::find(std::string_view name) const
{
    // The search stops at the first name not less than the key, which may be the end or a
    // different name, so both are tested.
    const auto found =
        std::lower_bound(m_pictures.begin(), m_pictures.end(), name,
                         [](const CachedPicture& picture, std::string_view key) { return picture.name < key; });
    return found != m_pictures.end() && found->name == name ? &*found : nullptr;
}

bool stillMatches(const CachedPicture& picture, const StampFolder& pictures)
{
    const std::optional<FileStamp> stamp = pictures.stamp(picture.name);
    if (!stamp || *stamp != picture.stamp) {
        return false;
    }
    if (!picture.contentHash) {
        return true;
    }
    // Reached only when the stamp matches but cannot settle the matter alone; a file that cannot
    // be read counts as changed.
    const std::optional<std::string> bytes = readWholeFile(pictures.path(picture.name));
    return bytes && contentHash(*bytes) == *picture.contentHash;
}

} // namespace ts::pictures
