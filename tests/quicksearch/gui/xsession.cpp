/*
 * Ties a test to the X display named in the environment and supplies the process helpers that this
 * needs. The session checks that the display answers, then optionally starts a compositor and
 * waits until it owns its selection; children are recorded so the destructor can stop them.
 * Spawned children must be reaped through waitProcess or stopProcess, while runCommand handles its
 * own child.
 */
#include "xsession.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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
    // xcb_connect returns an object even on failure, so the error is queried separately and the
    // disconnect is needed either way.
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
    // These pointers borrow from argv, which must hold at least the program name and outlives the
    // spawn call.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order matters: descriptor 1 is opened first, then copied to 2, so both streams append to
    // the same file.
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
    // Only the child's own pid counts as ended; 0 means it still runs.
    const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
    if (!ended) {
        stopProcess(pid);
        return -1;
    }
    // An exit code of 3 returns 3, while death by signal 9 returns 137, as a shell reports it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void stopProcess(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    // Any nonzero result ends the wait, including the -1 for a child already reaped. After five
    // seconds SIGKILL follows, and the blocking waitpid then collects the child so no zombie
    // stays.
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
    // Appending by count keeps zero bytes, and reading to the end before pclose lets the command
    // finish writing.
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
        // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
        // escaped quote and reopens it: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

XSession::XSession(Options options)
{
    const char* desktop = std::getenv("TS_DESKTOP_ROOT");
    const char* display = std::getenv("DISPLAY");
    if (desktop == nullptr || display == nullptr || *display == '\0') {
        throw std::runtime_error("no virtual desktop: run the test as ctest does, under "
                                 "tests/support/desktop.py run --tray no --xdg-open none -- <test>");
    }
    if (!options.windowManager) {
        throw std::logic_error("the virtual desktop always has a window manager");
    }
    m_display = display;
    // Qt reads this when the application object is created, so the session has to be constructed
    // before it.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!displayAnswers()) {
        throw std::runtime_error("the display " + m_display + " does not answer");
    }
    if (options.compositor) {
        startCompositor();
    }
}

XSession::~XSession()
{
    // Children are stopped in reverse order of their start.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        stopProcess(*it);
    }
}

void XSession::startCompositor()
{
    m_children.push_back(spawnProcess({"xcompmgr"}));
    // A compositing manager for screen 0 announces itself by owning this selection, so an owner
    // means compositing is available.
    if (!waitFor([] { return selectionHasOwner("_NET_WM_CM_S0"); })) {
        throw std::runtime_error("xcompmgr did not start");
    }
}

} // namespace ts::test
