#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <string>

namespace ts::pictures {
class PictureCache;
}

namespace ts::quicksearch {

// The pictures compiled into the library: "DefaultEngineIcon", "UnreadablePicture", "close_", "extp_", "edit_",
// "help_". Each is drawn twice, at its size and at twice its size; a device pixel ratio above 1 takes
// the larger drawing, so the picture stays sharp on a scaled screen. The pixmap carries the ratio: its size in
// the window is the same at every ratio.
QPixmap builtInPicture(const char* name, qreal devicePixelRatio = 1.0);

// A button that reads `text`: the text in the font and colour given, in a one-pixel box of the same colour on white,
// with room around the text. Drawn for the device pixel ratio, so the text is as sharp as any other on a scaled
// screen; its size in the window follows the font, whatever the ratio.
QPixmap textButtonPicture(const QString& text, const QFont& font, const QColor& colour, qreal devicePixelRatio = 1.0);

// The file exists and starts with the eight bytes of the PNG signature.
bool isPngFile(const std::string& path);

// An engine's picture: the file when it is a PNG picture, else DefaultEngineIcon. Transparent parts are shown
// on white, the popup's background. A file that starts like a PNG picture but cannot be decoded shows
// UnreadablePicture: one damaged file must not keep the popup, and with it every other engine, from opening.
// Above a device pixel ratio of 1 the file's picture (stored at its size) is scaled smoothly to the screen's
// pixels, which looks better than the blocks of a plain enlargement.
QPixmap enginePicture(const std::string& path, qreal devicePixelRatio = 1.0);

// The same for the picture of PIC value `name` in `pictureFolder`, taken from the cache where it vouches for the
// file as it is now.
QPixmap enginePicture(const pictures::PictureCache& cache, const std::string& pictureFolder, const std::string& name,
                      qreal devicePixelRatio = 1.0);
// The picture of a group of engines, drawn here: three small frames, one behind the other, as a stack of pages.
QPixmap groupPicture(qreal devicePixelRatio = 1.0);

} // namespace ts::quicksearch
