#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace ts {

// Turns SIGTERM, SIGINT and SIGHUP (the end of the desktop session, a logout, a kill) into a call on the main
// thread, so the program can save before it ends instead of being cut off. One instance at a time.
class TerminationSignals final : public QObject {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    static void handle(int signalNumber);
    void readSignal();

    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace ts
