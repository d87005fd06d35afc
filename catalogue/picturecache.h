#pragma once

#include "catalogue/picturecachefile.h"

#include <QImage>
#include <optional>
#include <string>
#include <vector>

namespace ts::pictures {

// Transparent parts on white, the popup's background, at the picture's own pixels and ratio.
QImage onWhite(const QImage& image);

// An engine picture's file as the popup shows it: the PNG decoded and put on white. Null when it does not decode.
QImage decodeEnginePicture(const std::string& bytes);

// The decoded engine pictures of a data folder (PictureCacheFile): the quick search module reads them at every
// press, and the resident program brings them up to date.
class PictureCache {
public:
    // Read with one read, and every picture in it compared with its file as it is now; a missing or unusable
    // file gives a cache that vouches for nothing. The comparing is most of the cost with many engines and
    // touches nothing but the files, so it may run on a thread beside the popup's build.
    explicit PictureCache(const std::string& dataFolder);

    // The picture of the PIC value as its file was when the cache was read, on white; a null image when the
    // cache cannot vouch for it, and the file must be decoded.
    QImage picture(const std::string& name) const;

    // Brings the data folder's cache up to date with its catalogue and pictures, and writes it whole when anything
    // changed; a cache that cannot be written is left to the next time. Returns whether some picture changed too
    // recently for its stamp alone: a refresh once PictureCacheFile::kSettleNs have passed saves the module
    // reading that file at every press. nowNs is the file system's clock at the start.
    static bool refresh(const std::string& dataFolder, std::int64_t nowNs = fileClockNowNs());

private:
    std::optional<PictureCacheFile> m_file;
    // For each of m_file's pictures, whether its file still matches it; a byte each, as two threads fill it.
    std::vector<char> m_current;
};

} // namespace ts::pictures
