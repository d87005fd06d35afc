/*
 * Turns termination signals into a call on the main loop: the handler writes one byte into a
 * socket pair, and a notifier on the other end wakes readSignal, which calls onSignal. The pair is
 * global, as a handler gets no object, so only one instance may exist at a time.
 */
#include "app/terminationsignals.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace ts {
namespace {

// A signal handler may only write to a descriptor; the main loop reads the other end.
int g_pair[2] = {-1, -1};
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0) {
        return; // the signals then end the program as they always do
    }
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readSignal(); });
    struct sigaction action {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        ::sigaction(number, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    // The order matters: default handling returns first so no handler writes to a closed
    // descriptor, and the notifier goes before the descriptor it watches.
    for (const int number : kSignals) {
        std::signal(number, SIG_DFL);
    }
    delete m_notifier;
    for (int& end : g_pair) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
}

void TerminationSignals::handle(int signalNumber)
{
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
}

void TerminationSignals::readSignal()
{
    char byte = 0;
    // One byte is read per wake-up; its value is not used.
    if (::read(g_pair[1], &byte, 1) == 1 && m_onSignal) {
        m_onSignal();
    }
}

} // namespace ts
