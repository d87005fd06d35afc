#include "app/commandline.h"
#include "app/datafolder.h"
#include "app/errorreport.h"
#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/paintmarks.h"
#include "app/picturecachekeeper.h"
#include "app/searchrequest.h"
#include "app/singleinstance.h"
#include "app/terminationsignals.h"
#include "app/tooltipstyle.h"
#include "language/messagekeys.h"
#include "language/messagelookup.h"
#include "language/systemlanguage.h"
#include "platform/displaycheck.h"
#include "platform/hotkeyregistry.h"
#include "platform/platform.h"
#include "platform/programoutput.h"
#include "platform/runtimefolders.h"
#include "version/fileversion.h"

#include <QCoreApplication>
#include <QDir>
#include <iostream>
#include <optional>

namespace {

// Answered before QApplication exists, so that they also work without a display. Returns the exit code, or
// nothing when the program is to start.
std::optional<int> answerWithoutStarting(const ts::CommandLine& commandLine)
{
    switch (commandLine.request()) {
    case ts::CommandLine::Request::Version:
        ts::platform::printAnswer(ts::fileVersionText(ts::platform::runningExecutableFile()) + '\n');
        return 0;
    case ts::CommandLine::Request::Usage:
        ts::platform::printAnswer(ts::CommandLine::usage());
        return 0;
    case ts::CommandLine::Request::UnknownOption:
        std::cerr << "tapseek: unknown option \"" << commandLine.unknownOption() << "\"\n\n"
                  << ts::CommandLine::usage();
        return 2;
    case ts::CommandLine::Request::Start:
        break;
    }
    return std::nullopt;
}

// Said before any window exists, so in the language the user's settings name, or else the system's.
QString startMessage(const ts::language::MessageKey& text)
{
    const std::string programFolder = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString();
    const int language = ts::language::chooseStartLanguage(ts::perUserDataFolder(ts::platform::configHome()),
                                                           ts::language::systemLanguageName().toStdString());
    return QString::fromStdString(
        ts::language::lookupMessage(ts::language::languageFilePath(programFolder, language), text.builtIn, text.key));
}

// A later start needs no window system: the running instance shows what is asked for. Without a connection to
// the display and its fonts, the hand-over is quick and leaves the machine to the window that shows. Only when
// the running instance did not take the request is a window worth its cost: a start from a menu has no terminal.
int handOverToRunningInstance(const ts::SingleInstance& instance, int& argc, char** argv)
{
    {
        const QCoreApplication app(argc, argv);
        if (instance.handOver(ts::SingleInstance::handOverText(QCoreApplication::arguments()))) {
            return 0;
        }
    }
    const QApplication app(argc, argv);
    const QString text = startMessage(ts::language::kInstanceDidNotAnswer);
    std::cerr << "tapseek: " << text.toStdString() << '\n';
    ts::showMessage(nullptr, text, QMessageBox::Warning);
    return 1;
}

void refuseUnsafeFolder(const QString& folder)
{
    ts::showMessage(nullptr, QDir::toNativeSeparators(folder) + startMessage(ts::language::kInstanceFolderNotPrivate),
                    QMessageBox::Warning);
}

} // namespace

int main(int argc, char* argv[])
{
    ts::platform::restrictLibrarySearch();
    const ts::CommandLine commandLine(argc, argv);
    if (const std::optional<int> exitCode = answerWithoutStarting(commandLine)) {
        return *exitCode;
    }
    if (!ts::platform::displayNamed(commandLine.namesPlatform())) {
        std::cerr << "Tapseek needs a desktop session (X11): neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                     "Start it from a graphical login, or over SSH with X forwarding (ssh -X).\n"
                     "To see it work on a machine without a display, run scripts/demo.sh: it starts a\n"
                     "virtual display and saves screenshots.\n";
        return 2;
    }
    ts::SingleInstance instance(ts::platform::instanceFolder());
    const ts::SingleInstance::Claim claim = instance.claim();
    if (claim == ts::SingleInstance::Claim::Later) {
        return handOverToRunningInstance(instance, argc, argv);
    }
    ts::platform::preferX11Client(commandLine.namesPlatform());
    ts::platform::chooseWindowBufferTransport();
    ts::ErrorReportingApplication app(argc, argv);
    ts::platform::restoreEnvironment();
    QApplication::setApplicationName(QStringLiteral("Tapseek"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (claim == ts::SingleInstance::Claim::Unsafe) {
        refuseUnsafeFolder(instance.folder());
        return 1;
    }
    instance.listen();
    QApplication::setStyle(new ts::TooltipStyle);

    ts::platform::Platform platform = ts::platform::createResidentPlatform();
    const auto hotkeys = ts::platform::createHotkeyRegistry();
    ts::MainWindow form(platform, *hotkeys);
    const ts::PaintMarks paintMarks(form);
    form.runStartSteps(QApplication::arguments(), QApplication::applicationFilePath(),
                       (QApplication::applicationDirPath() + QLatin1Char('/')).toStdString(),
                       ts::platform::configHome());
    instance.setReceiver([&form](const QString& text) { form.handleInstanceMessage(text); });
    const ts::PictureCacheKeeper pictureCache(form.values().dataFolder);
    // A first start asked for a search starts as any other, then searches.
    const QString request = ts::SingleInstance::handOverText(QApplication::arguments());
    if (ts::searchRequestOfHandOver(request.toStdString()) != ts::SearchRequest::None) {
        form.handleInstanceMessage(request);
    }
    const ts::TerminationSignals endOfSession([] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
