#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ts::test {

// The X display of one scenario: the virtual desktop that tests/support/desktop.py started for this process
// (ctest runs every case under it: Xvfb, openbox, a fresh HOME), and where asked a compositing manager on it,
// which ends with the object.
class XSession {
public:
    struct Options {
        bool windowManager = true; // the desktop always has one; a session without is refused
        bool compositor = false;
    };

    // Throws when there is no desktop or the compositor does not come up.
    explicit XSession(Options options);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return m_display; }

private:
    void startCompositor();

    std::string m_display;
    std::vector<pid_t> m_children;
};

// Starts a program with this process's environment; the path is searched. Its output goes to the file.
pid_t spawnProcess(const std::vector<std::string>& argv, const std::string& outputPath = "/dev/null");
// Waits up to timeoutMs for the child to end; -1 when it did not (it is then killed).
int waitProcess(pid_t pid, int timeoutMs);
void stopProcess(pid_t pid);

// Runs a shell command and returns what it printed.
std::string runCommand(const std::string& command);
std::string shellQuote(const std::string& text);

// Polls until the condition holds, for at most timeoutMs. The waits end as soon as the state is there; no
// result depends on how long they took.
template <typename Condition> bool waitFor(Condition condition, int timeoutMs = 15000);
void sleepMs(int ms);

template <typename Condition> bool waitFor(Condition condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        sleepMs(20);
    }
    return condition();
}

} // namespace ts::test
