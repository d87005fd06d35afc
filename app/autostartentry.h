#pragma once

#include <QString>

namespace ts {

// $XDG_CONFIG_HOME/autostart (~/.config/autostart by default), without a trailing delimiter; empty when neither
// the variable nor a home folder is known.
QString StartupFolder();
// Writes a desktop entry that starts the program with "/auto"; false when the file could not be written.
bool WriteShortcut(const QString& targetProgram, const QString& shortcutPath, const QString& description);
// Leaves an existing entry alone, even one that starts another program.
void CreateAutostartShortcut(const QString& targetProgram, const QString& name);
bool AutostartShortcutExists(const QString& name);
void DeleteAutostartShortcut(const QString& name);

} // namespace ts
