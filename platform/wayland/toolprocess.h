#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ts::platform {

// Runs one of the desktop's command-line tools (swaymsg, gsettings) and waits for it a few seconds at most.
// Its output, or nothing when it could not start, failed or did not end in time.
std::optional<QString> runTool(const QString& program, const QStringList& arguments);

} // namespace ts::platform
