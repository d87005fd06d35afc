#include "xsession.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace ts::test {
namespace {

bool selectionHasOwner(const char* name)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (xcb_connection_has_error(c) == 0) {
        auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
        if (atom != nullptr) {
            auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
            std::free(atom);
        }
    }
    xcb_disconnect(c);
    return owned;
}

} // namespace

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The children write to /dev/null: a child left behind must not keep the test runner's pipes open.
pid_t spawnProcess(const std::vector<std::string>& argv, const std::string& outputPath)
{
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    return pid;
}

bool displayAnswers()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return ok;
}

int waitProcess(pid_t pid, int timeoutMs)
{
    int status = 0;
    const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
    if (!ended) {
        stopProcess(pid);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void stopProcess(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    if (!waitFor([&] { return waitpid(pid, &status, WNOHANG) != 0; }, 5000)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

std::string runCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    pclose(pipe);
    return out;
}

std::string shellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

XSession::XSession(Options options)
{
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_CURRENT_DESKTOP");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // A display that fails to come up (the machine may be busy with other displays) is tried afresh.
    std::string failure;
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            startServer();
            if (options.windowManager) {
                startWindowManager();
            }
            if (options.compositor) {
                startCompositor();
            }
            return;
        } catch (const std::exception& error) {
            failure = error.what();
            std::fprintf(stderr, "X session attempt %d failed: %s\n", attempt + 1, failure.c_str());
            for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
                stopProcess(*it);
            }
            m_children.clear();
        }
    }
    throw std::runtime_error(failure);
}

XSession::~XSession()
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        stopProcess(*it);
    }
}

// Xvfb picks a free display and writes its number to the descriptor given with -displayfd. Without -noreset the
// server starts over whenever its last client leaves, as the readiness probe does, and a window manager that
// connects during that reset is turned away.
void XSession::startServer()
{
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv{"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                  "1280x800x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    m_children.push_back(pid);
    std::string number;
    pollfd fd{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&fd, 1, 15000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1) {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        throw std::runtime_error("Xvfb did not tell its display");
    }
    m_display = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", m_display.c_str(), 1);
    if (!waitFor(displayAnswers)) {
        throw std::runtime_error("Xvfb does not answer on " + m_display);
    }
}

void XSession::startWindowManager()
{
    char logPath[] = "/tmp/ts-openbox-XXXXXX";
    const int log = mkstemp(logPath);
    close(log);
    m_children.push_back(spawnProcess({"openbox", "--sm-disable"}, logPath));
    const bool ready = waitFor([] {
        return runCommand("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
    });
    const std::string output = runCommand(std::string("cat ") + logPath);
    unlink(logPath);
    if (!ready) {
        throw std::runtime_error("openbox did not start on " + m_display + ": " + output);
    }
}

void XSession::startCompositor()
{
    m_children.push_back(spawnProcess({"xcompmgr"}));
    if (!waitFor([] { return selectionHasOwner("_NET_WM_CM_S0"); })) {
        throw std::runtime_error("xcompmgr did not start");
    }
}

} // namespace ts::test
