#pragma once

#include "platform/autostart.h"

namespace ts::platform {

// A shortcut "<name>.lnk" in the user's Startup folder, made through IShellLinkW, starting the program with
// "/auto".
class StartupShortcut final : public Autostart {
public:
    // The Startup folder with "/" between its parts; empty when the system names none.
    static QString startupFolder();
    // Writes the shortcut; false when it could not be written.
    static bool writeShortcut(const QString& program, const QString& shortcutPath, const QString& description);
    // The program a shortcut file starts, with "/" between its parts; empty when it cannot be read.
    static QString shortcutTarget(const QString& shortcutPath);

    bool exists(const QString& name) const override;
    bool create(const QString& program, const QString& name) override;
    void remove(const QString& name) override;
};

} // namespace ts::platform
