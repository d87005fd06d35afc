/*
 * Works out the user's settings and runtime folders from the environment, anew on each call.
 */
#include "platform/x11/xdgbasedirectories.h"

#include <QDir>
#include <QFileInfo>

namespace ts::platform {

QString xdgConfigHome()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment)) {
        return fromEnvironment;
    }
    const QString home = QDir::homePath();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.config");
}

QString xdgRuntimeDir()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Unlike the settings folder this one has no fallback: callers take the empty string as a sign
    // to choose another place.
    return !runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir() ? runtime : QString();
}

} // namespace ts::platform
