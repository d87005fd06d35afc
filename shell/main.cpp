/*
 * Starts the program. It answers a version request, checks for a desktop session, and then either
 * hands its arguments to the instance already running or builds the form and enters the event
 * loop. The form is built only after the claim has succeeded, so a start that hands over never
 * creates one. The exit code is 2 without a session and 0 after a version request or a hand-over.
 */
#include "errorreport.h"
#include "fileversion.h"
#include "hotkeyregistry.h"
#include "main_pas.h"
#include "platform.h"
#include "singleinstance.h"
#include "terminationsignals.h"
#include "tooltipstyle.h"

#include <QDir>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

bool asksForVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            return true;
        }
    }
    return false;
}

bool hasEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value != nullptr && *value != '\0';
}

// Without this check Qt ends the program with a bare "could not connect to display" and an abort.
bool hasDesktopSession(int argc, char* argv[])
{
    // QT_QPA_PLATFORM and the "-platform" argument choose Qt's platform plugin, and some, such as
    // "offscreen", need no display.
    if (hasEnvironment("DISPLAY") || hasEnvironment("WAYLAND_DISPLAY") || hasEnvironment("QT_QPA_PLATFORM")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        // Both spellings count, "-platform offscreen" and "-platform=offscreen"; 10 is the length
        // of "-platform=".
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) {
            return true;
        }
    }
    return false;
}

std::string configHome()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG base directory specification has relative paths ignored, so those fall back to
    // ".config" in the home folder.
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment)) {
        return fromEnvironment.toStdString();
    }
    const QString home = QDir::homePath();
    return home.isEmpty() ? std::string() : (home + QStringLiteral("/.config")).toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    // Answered before QApplication exists, so it also works without a display.
    if (asksForVersion(argc, argv)) {
        std::cout << ts::fileVersionText("/proc/self/exe") << '\n';
        return 0;
    }
    if (!hasDesktopSession(argc, argv)) {
        std::cerr << "Tapseek needs a desktop session (X11): neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                     "Start it from a graphical login, or over SSH with X forwarding (ssh -X).\n"
                     "To see it work on a machine without a display, run scripts/demo.sh: it starts a\n"
                     "virtual display and saves screenshots.\n";
        return 2;
    }
    ts::ErrorReportingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tapseek"));
    // Otherwise Qt would end the event loop once the last visible window is closed.
    QApplication::setQuitOnLastWindowClosed(false);

    ts::SingleInstance instance(ts::SingleInstance::defaultFolder());
    if (!instance.claim()) {
        instance.handOver(ts::SingleInstance::handOverText(QApplication::arguments()));
        return 0;
    }
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new ts::TooltipStyle);

    // The platform and the hotkeys are declared before the form that is given them, so they are
    // destroyed after it.
    ts::platform::Platform platform = ts::platform::createPlatform();
    const auto hotkeys = ts::platform::createHotkeyRegistry();
    ts::Tmain_form form(platform, *hotkeys);
    form.runStartSteps(QApplication::arguments(), QApplication::applicationFilePath(),
                       (QApplication::applicationDirPath() + QLatin1Char('/')).toStdString(), configHome());
    // Texts that arrived earlier were kept by the instance and reach the form now, after its start
    // steps.
    instance.setReceiver([&form](const QString& text) { form.InstanceMessage(text); });
    // A named object, so that it lives until the event loop has ended.
    const ts::TerminationSignals endOfSession([] { QApplication::quit(); });
    return QApplication::exec();
}
