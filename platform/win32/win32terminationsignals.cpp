#include "app/terminationsignals.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace ts {

// Windows has no termination signals for a windowed program: the end of the session comes as
// WM_QUERYENDSESSION, which Qt turns into commitDataRequest, and that is when the program saves.
TerminationSignals::TerminationSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal))
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (m_onSignal) {
                m_onSignal();
            }
        });
    }
}

TerminationSignals::~TerminationSignals() = default;

} // namespace ts
