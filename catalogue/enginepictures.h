#pragma once

#include "catalogue/usermessage.h"

#include <optional>
#include <stdexcept>
#include <string>

// Engine pictures in the pictures folder. Everything stored there is PNG, because the popup shows only files that
// begin with the PNG signature.
namespace ts::pictures {

inline constexpr const char* kPictureExtension = ".png";

// Pictures are made for 18 x 18 pixels; a package's picture may be larger, up to this many pixels a side, which
// keeps the popup, which decodes every picture at every press, from being slowed down by a stranger's picture.
inline constexpr int kMaxPackagePictureSide = 512;

// The picture cannot be stored after all (changed or unreadable since it was chosen). The reason is for the
// developer; the user is told in the active language that neither picture nor engine was saved.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static UserMessage message() { return UserMessage::lookedUp(language::kPictureNotStored); }
};

// A plugin package's picture, which may be any file: the bytes must decode as a PNG, BMP, ICO, GIF or JPEG
// picture of at most kMaxPackagePictureSide pixels a side. It comes back freshly written as PNG, so that only its
// pixels reach the pictures folder, never the rest of the sender's file. Nothing when it does not decode. Nothing
// is decoded before its header has told a size within the limit; of an icon (at most 64 entries) only the entry
// its directory states closest to the popup's size, of a GIF only the first frame.
std::optional<std::string> pngOfPicture(const std::string& bytes);

// Only the leading bytes decide; a file that cannot be read or is too short fails.
bool isPngFile(const std::string& path);
bool isBmpFile(const std::string& path);

// "Bild wählen": a file that is neither PNG nor BMP is refused.
std::optional<UserMessage> checkChosenPicture(const std::string& path);

// Whether storePicture can give an engine this picture: a file of the pictures folder, a PNG, a BMP that decodes,
// or another picture that the image readers decode (the ICO of an OpenSearch import). picturesFolder ends with "/".
bool canStorePicture(const std::string& path, const std::string& picturesFolder);

// Save's picture step. A file of the pictures folder is shared: its name is returned and nothing is written.
// Otherwise the picture is written as picturesFolder + title + ".png", replacing an older file: a PNG byte for
// byte, anything else converted to PNG with the same size and pixels (of an icon with several sizes, the one
// closest to the popup's 18 x 18). Returns the PIC value. Throws PictureError when the file does not decode and
// WriteError when the picture cannot be written.
std::string storePicture(const std::string& path, const std::string& title, const std::string& picturesFolder);

} // namespace ts::pictures
