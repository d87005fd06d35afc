#pragma once

#include "platform/autostart.h"

namespace ts::platform {

// The freedesktop.org way: a desktop entry "<name>.desktop" in the autostart folder of the user's settings,
// which the session starts at login.
class XdgAutostart final : public Autostart {
public:
    // $XDG_CONFIG_HOME/autostart (~/.config/autostart by default), without a trailing delimiter; empty when
    // neither the variable nor a home folder is known.
    static QString startupFolder();
    // Writes a desktop entry that starts the program with "/auto"; false when the file could not be written.
    static bool writeEntry(const QString& program, const QString& entryPath, const QString& description);

    bool exists(const QString& name) const override;
    bool create(const QString& program, const QString& name) override;
    void remove(const QString& name) override;
};

} // namespace ts::platform
