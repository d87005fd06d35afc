#include "platform/x11/xdgaddressopener.h"

#include <QByteArray>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace ts::platform {

// QProcess::startDetached forks the whole program twice, which on a resident Qt program costs more than the rest
// of a standard search together. posix_spawn does not copy the program; it starts a shell that puts xdg-open in
// the background and ends at once, so the browser is detached and nothing is left for us to reap. The addresses are
// the shell's "$@": each is handed on as one argument and never read as part of a command. The shell looks for
// xdg-open first, since a command it cannot find in the background would still let it end well.
bool XdgAddressOpener::open(const QString& address)
{
    return runInTurn({address});
}

bool XdgAddressOpener::openAll(const std::vector<QString>& addresses)
{
    return runInTurn(addresses);
}

// xdg-open reads an argument that starts with "-" as an option (--manual shows its manual page), and it has no
// "--" to say that an address follows: such an address is not handed over, nor is an empty one. Each xdg-open waits
// for the one before it, or the browser could take them in any order.
bool XdgAddressOpener::runInTurn(const std::vector<QString>& addresses)
{
    std::vector<QByteArray> arguments;
    bool all = true;
    for (const QString& address : addresses) {
        if (address.isEmpty() || address.startsWith(QLatin1Char('-'))) {
            all = false;
        } else {
            arguments.push_back(address.toUtf8());
        }
    }
    if (arguments.empty()) {
        return false;
    }
    QByteArray shell("/bin/sh");
    QByteArray name("sh");
    QByteArray option("-c");
    QByteArray command("command -v xdg-open >/dev/null 2>&1 || exit 127; "
                       "{ for address in \"$@\"; do xdg-open \"$address\"; done; } &");
    std::vector<char*> argv{name.data(), option.data(), command.data(), name.data()};
    for (QByteArray& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t shellProcess = 0;
    // Arguments longer than the system takes (128 KiB each) fail here, with E2BIG.
    if (::posix_spawn(&shellProcess, shell.constData(), nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    while (::waitpid(shellProcess, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace ts::platform
