#include "platform/x11/xdgaddressopener.h"

#include <QByteArray>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace ts::platform {

// QProcess::startDetached forks the whole program twice, which on a resident Qt program costs more than the rest
// of a standard search together. posix_spawn does not copy the program; it starts a shell that puts xdg-open in
// the background and ends at once, so the browser is detached and nothing is left for us to reap. The address is
// the shell's "$1": it is handed on as one argument and never read as part of a command. The shell looks for
// xdg-open first, since a command it cannot find in the background would still let it end well.
bool XdgAddressOpener::open(const QString& address)
{
    // xdg-open reads an argument that starts with "-" as an option (--manual shows its manual page), and it has
    // no "--" to say that an address follows.
    if (address.isEmpty() || address.startsWith(QLatin1Char('-'))) {
        return false;
    }
    QByteArray shell("/bin/sh");
    QByteArray name("sh");
    QByteArray option("-c");
    QByteArray command("command -v xdg-open >/dev/null 2>&1 || exit 127; xdg-open \"$1\" &");
    QByteArray argument = address.toUtf8();
    char* const arguments[] = {name.data(), option.data(), command.data(), name.data(), argument.data(), nullptr};
    pid_t shellProcess = 0;
    // An argument longer than the system takes (128 KiB) fails here, with E2BIG.
    if (::posix_spawn(&shellProcess, shell.constData(), nullptr, nullptr, arguments, environ) != 0) {
        return false;
    }
    int status = 0;
    while (::waitpid(shellProcess, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace ts::platform
