#pragma once

#include <QPixmap>
#include <optional>
#include <string>

namespace ts::quicksearch {

// The pictures compiled into the library: "DefaultEngineIcon", "close_", "extp_", "edit_", "help_", "save_2_".
QPixmap builtInPicture(const char* name);

// An engine's picture: the file when it is a PNG picture, else DefaultEngineIcon. Transparent parts are shown
// on white, the popup's background. Nothing for a file that starts like a PNG picture but cannot be decoded.
std::optional<QPixmap> enginePicture(const std::string& path);

} // namespace ts::quicksearch
