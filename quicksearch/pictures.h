#pragma once

#include <QPixmap>
#include <string>

namespace ts::quicksearch {

// The pictures compiled into the library: "DefaultEngineIcon", "UnreadablePicture", "close_", "extp_", "edit_",
// "help_", "save_2_".
QPixmap builtInPicture(const char* name);

// The file exists and starts with the eight bytes of the PNG signature.
bool isPngFile(const std::string& path);

// An engine's picture: the file when it is a PNG picture, else DefaultEngineIcon. Transparent parts are shown
// on white, the popup's background. A file that starts like a PNG picture but cannot be decoded shows
// UnreadablePicture: one damaged file must not keep the popup, and with it every other engine, from opening.
QPixmap enginePicture(const std::string& path);

} // namespace ts::quicksearch
