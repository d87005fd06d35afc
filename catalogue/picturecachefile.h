#pragma once

#include "common/filestamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {
class StampFolder;
}

namespace ts::pictures {

// One engine picture as the popup draws it, decoded once: 32-bit pixels (0xffRRGGBB in the machine's byte order),
// rows without padding, together with the stamp of the file it was decoded from.
struct CachedPicture {
    std::string name; // the PIC value: the file's name in the pictures folder
    FileStamp stamp;
    // Set when the file had changed too shortly before the cache was made for its stamp to show a later change
    // within the same tick: the file's bytes must then hash to this as well.
    std::optional<std::uint64_t> contentHash;
    int width = 0;
    int height = 0;
    std::string_view pixels;
};

// The file of decoded engine pictures in the data folder, which the resident program writes whole whenever the
// catalogue or the pictures change, and the quick search module reads with one read at every press. Any doubt
// about an entry (another format, damaged bytes, a file changed since) sends the module back to the picture file.
class PictureCacheFile {
public:
    static constexpr const char* kFileName = "s_img.cache";
    // Raised whenever the layout of the file, the way a picture is drawn or the content hash changes.
    static constexpr std::uint32_t kFormatVersion = 2;
    // Larger pictures are decoded from their files: they are rare, and each would cost as much as many small ones.
    static constexpr int kMaxSide = 64;
    // How long ago a file must have changed for its stamp alone to be trusted: longer than a tick of any file
    // system's clock (two seconds on the coarsest).
    static constexpr std::int64_t kSettleNs = 3'000'000'000LL;

    // The whole file for these pictures, in any order.
    static std::string encode(std::vector<CachedPicture> pictures);
    // The pictures of a whole file, their pixels pointing into `bytes`; nothing when the file is damaged, cut
    // short or of another format.
    static std::optional<PictureCacheFile> decode(std::string bytes);

    // Whether the stamp, taken at nowNs, shows every later change of the file.
    static bool settled(const FileStamp& stamp, std::int64_t nowNs) { return stamp.latestNs() < nowNs - kSettleNs; }

    const std::vector<CachedPicture>& pictures() const { return m_pictures; }
    // The entry of the PIC value, or nullptr.
    const CachedPicture* find(std::string_view name) const;

private:
    explicit PictureCacheFile(std::string bytes) : m_bytes(std::make_unique<const std::string>(std::move(bytes))) {}

    std::unique_ptr<const std::string> m_bytes; // where the pixels point; never moves with the object
    std::vector<CachedPicture> m_pictures;      // sorted by name
};

// Whether the entry's picture file in `pictures` is still the one the entry was decoded from: same stamp and,
// where the entry asks for it, the same bytes.
bool stillMatches(const CachedPicture& picture, const StampFolder& pictures);

} // namespace ts::pictures
