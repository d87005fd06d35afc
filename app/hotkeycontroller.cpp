#include "app/hotkeycontroller.h"

#include "app/errorreport.h"
#include "app/messagebox.h"
#include "platform/hotkeyregistry.h"
#include "platform/platform.h"

#include <QTimer>
#include <QWidget>

namespace ts {
namespace {

constexpr const char* kHotkeyRefused = "Unable to assign hotkey.";
// The mode numbers of the quick search call.
constexpr std::int32_t kPopupSearch = 0;
constexpr std::int32_t kStandardSearch = 1;

} // namespace

HotkeyController::HotkeyController(platform::Platform& platform, platform::HotkeyRegistry& registry, QWidget& window,
                                   const StartValues& values)
    : m_registry(registry), m_window(window), m_values(values),
      m_quick(registry, keys::kDefaultQuickSearch, [this] { reportRefusal(); }),
      m_standard(registry, keys::kDefaultStandardSearch, [this] { reportRefusal(); })
{
    if (platform.modules) {
        m_caller = std::make_unique<QuickSearchCaller>(
            *platform.modules, [&registry] { return registry.modifierKeyDown(); },
            [&window](const QString& text) { showMessage(&window, text); });
    }
    m_registry.setPressHandler([this](KeyCombination combination) { onPress(combination); });
}

HotkeyController::~HotkeyController()
{
    m_registry.setPressHandler({});
}

void HotkeyController::setCombinations(KeyCombination quick, KeyCombination standard)
{
    m_quick.setCombination(quick);
    m_standard.setCombination(standard);
}

void HotkeyController::activate()
{
    m_answering = true;
    m_quick.setActive(true);
    m_standard.setActive(true);
}

void HotkeyController::release()
{
    m_answering = false;
    m_quick.setActive(false);
    m_standard.setActive(false);
}

void HotkeyController::runRequested(SearchRequest request)
{
    if (request == SearchRequest::None) {
        return;
    }
    const std::int32_t mode = request == SearchRequest::Popup ? kPopupSearch : kStandardSearch;
    QTimer::singleShot(0, &m_window, [this, mode] {
        if (m_answering) {
            quickSearch(mode);
        }
    });
}

void HotkeyController::reportRefusal()
{
    showMessage(m_window.isVisible() ? &m_window : nullptr, QString::fromUtf8(kHotkeyRefused));
}

void HotkeyController::onPress(KeyCombination combination)
{
    if (m_quick.isActive() && combination == m_quick.combination()) {
        quickSearch(kPopupSearch);
    } else if (m_standard.isActive() && combination == m_standard.combination()) {
        quickSearch(kStandardSearch);
    }
}

// A module that cannot be loaded goes to the top-level error report, as any error a handler lets through.
void HotkeyController::quickSearch(std::int32_t mode)
{
    if (!m_caller) {
        return;
    }
    try {
        m_caller->call(mode, m_values.dataFolder, m_values.programFolder);
    } catch (const std::exception& error) {
        ErrorReportingApplication::report(QString::fromUtf8(error.what()));
    }
}

} // namespace ts
