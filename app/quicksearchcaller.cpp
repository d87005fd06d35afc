#include "app/quicksearchcaller.h"

#include "common/timinglog.h"
#include "platform/moduleloader.h"
#include "platform/quicksearchpause.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <stdexcept>

namespace ts {
namespace {

using HotKeyFunction = void (*)(bool, const char*, const char*, std::int32_t);

// Short, because the popup cannot come before the keys are up: every millisecond here is one the user waits.
// A poll is one small round trip to the X server.
constexpr int kModifierPollMs = 1;

} // namespace

QuickSearchCaller::QuickSearchCaller(platform::ModuleLoader& loader, ModifierQuery modifierKeyDown,
                                     ErrorDisplay showError)
    : m_loader(loader), m_modifierKeyDown(std::move(modifierKeyDown)), m_showError(std::move(showError))
{}

QuickSearchCaller::~QuickSearchCaller() = default;

// The wait runs an event loop of its own, so further presses can come in meanwhile (each is handled nested), and so
// the end of the program ends the wait too: a key state that never reads as released (as XWayland can leave it when
// the focus moves to a Wayland window mid-press) must not keep the program from ending.
bool QuickSearchCaller::waitForModifiers() const
{
    if (!m_modifierKeyDown || !m_modifierKeyDown()) {
        return true;
    }
    QEventLoop loop;
    bool released = false;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!m_modifierKeyDown()) {
            released = true;
            loop.quit();
        }
    });
    poll.start(kModifierPollMs);
    loop.exec();
    return released;
}

// Messages that came in during the pause are handled before the call, as after the wait.
void QuickSearchCaller::pauseIfThePlatformNeeds() const
{
    const auto pause = platform::pauseBeforeQuickSearch();
    if (pause.count() > 0) {
        QThread::msleep(static_cast<unsigned long>(pause.count()));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void QuickSearchCaller::call(std::int32_t mode, const std::string& dataFolder, const std::string& programFolder)
{
    TimingLog::mark("call requested");
    if (!waitForModifiers()) {
        return;
    }
    TimingLog::mark("modifiers released");
    pauseIfThePlatformNeeds();
    if (busy()) {
        return;
    }
    const std::string path = programFolder + platform::moduleFileName(kModuleName);
    m_module = m_loader.load(path);
    if (m_module == nullptr) {
        throw std::runtime_error(kLoadError);
    }
    TimingLog::mark("module loaded");
    runLoaded(mode, dataFolder, programFolder);
}

// The message is copied out of the exception and objects the module left for deferred deletion are deleted
// while its code is still mapped; only then does the module go.
void QuickSearchCaller::runLoaded(std::int32_t mode, const std::string& dataFolder, const std::string& programFolder)
{
    std::string error;
    bool failed = false;
    try {
        if (const auto hotKey = reinterpret_cast<HotKeyFunction>(m_module->function("HotKey_"))) {
            hotKey(true, dataFolder.c_str(), programFolder.c_str(), mode);
        }
    } catch (const std::exception& e) {
        failed = true;
        error = e.what();
    } catch (...) {
        failed = true;
        error = "unknown error";
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_module.reset();
    TimingLog::mark("module unloaded");
    if (failed && m_showError) {
        m_showError(QStringLiteral("Exception error: ") + QString::fromStdString(error));
    }
}

} // namespace ts
