#pragma once

#include <QString>

// The folders the freedesktop.org base directory rules name. A relative path in their variables is ignored, as
// the rules ask.
namespace ts::platform {

// $XDG_CONFIG_HOME, else ~/.config; empty without a home folder.
QString xdgConfigHome();

// $XDG_RUNTIME_DIR when it names an existing folder; empty otherwise.
QString xdgRuntimeDir();

} // namespace ts::platform
