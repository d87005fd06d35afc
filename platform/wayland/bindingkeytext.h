#pragma once

#include "common/shortcuttext.h"

#include <QString>

namespace ts::platform {

// A stored combination in the key syntax of each desktop's bindings; empty when the key has no such name.
QString swayKeyText(KeyCombination combination);      // "Ctrl+Alt+w"
QString gnomeAccelerator(KeyCombination combination); // "<Control><Alt>w"
// A sway key text made comparable: modifier names unified and sorted, the key in lower case.
QString normalizedSwayKeys(const QString& keys);
// A GNOME accelerator made comparable the same way: "<Primary><Alt>W" and "<Alt><Control>w" are one key.
QString normalizedGnomeAccelerator(const QString& accelerator);

} // namespace ts::platform
