#include "app/hotkeycontroller.h"

#include "app/errorreport.h"
#include "app/messagebox.h"
#include "platform/hotkeyregistry.h"
#include "platform/platform.h"
#include "platform/virtualkeytable.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace ts {
namespace {

// The program's English sentence, with the combination that was refused named as the English settings show it.
constexpr const char* kHotkeyRefused = "Unable to assign hotkey %1.";
constexpr int kEnglish = 1;
// The mode numbers of the quick search call.
constexpr std::int32_t kPopupSearch = 0;
constexpr std::int32_t kStandardSearch = 1;
using Search = platform::DesktopBindings::Search;

} // namespace

HotkeyController::HotkeyController(platform::Platform& platform, platform::HotkeyRegistry& registry, QWidget& window,
                                   const StartValues& values)
    : m_registry(registry), m_bindings(platform::createDesktopBindings(QCoreApplication::applicationFilePath())),
      m_window(window), m_values(values),
      m_quick(registryFor(Search::Quick), keys::kDefaultQuickSearch, [this] { reportRefusal(m_quick.combination()); }),
      m_standard(registryFor(Search::Standard), keys::kDefaultStandardSearch,
                 [this] { reportRefusal(m_standard.combination()); })
{
    if (m_bindings) {
        m_bindings->removeLeftovers();
        m_bindings->setPressHandler([this](Search search) {
            runRequested(search == Search::Quick ? SearchRequest::Popup : SearchRequest::Standard);
        });
    }
    if (platform.modules) {
        m_caller = std::make_unique<QuickSearchCaller>(
            *platform.modules, [&registry] { return registry.modifierKeyDown(); },
            [&window](const QString& text) { showMessage(&window, text); });
    }
    m_registry.setPressHandler([this](KeyCombination combination) { onPress(combination); });
}

platform::HotkeyRegistry& HotkeyController::registryFor(Search search)
{
    if (!m_bindings) {
        return m_registry;
    }
    std::unique_ptr<BoundSearchKey>& key = search == Search::Quick ? m_quickBinding : m_standardBinding;
    key = std::make_unique<BoundSearchKey>(*m_bindings, search, m_registry);
    return *key;
}

// A desktop that cannot be reached is told of on the settings page; a refusal at every activation would only
// repeat it.
bool HotkeyController::bindingsReachable() const
{
    return !m_bindings || m_bindings->place() != platform::DesktopBindings::Place::None;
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
    if (bindingsReachable()) {
        m_quick.setActive(true);
        m_standard.setActive(true);
    }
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

// A grab that the window system refuses names nobody; a desktop that keeps the bindings can say what holds the key,
// and the user needs both to free it or to choose another.
void HotkeyController::reportRefusal(KeyCombination combination)
{
    QString text;
    if (m_bindings && m_refusalWording) {
        text = m_refusalWording(combination, m_bindings->holder(combination));
    } else {
        const std::string shown = shortcutDisplayText(combination, kEnglish, platform::keyNameLookup());
        text = QString::fromUtf8(kHotkeyRefused).arg(QString::fromStdString(shown));
    }
    showMessage(m_window.isVisible() ? &m_window : nullptr, text);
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
