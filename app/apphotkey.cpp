/*
 * Keeps m_active equal to whether the registry currently holds m_combination for this object. Both
 * setters release the old state before they grab, and the destructor releases what is left, so the
 * registry must outlive the hotkey.
 */
#include "app/apphotkey.h"

#include "platform/hotkeyregistry.h"

namespace ts {

AppHotkey::AppHotkey(platform::HotkeyRegistry& registry, KeyCombination combination, Refusal onRefused)
    : m_registry(registry), m_combination(combination), m_onRefused(std::move(onRefused))
{}

AppHotkey::~AppHotkey()
{
    setActive(false);
}

void AppHotkey::setCombination(KeyCombination combination)
{
    if (combination == m_combination) {
        return;
    }
    if (!m_active) {
        m_combination = combination;
        return;
    }
    // The old combination has to be released before the member is overwritten, or nothing would
    // remember what to release.
    m_registry.release(m_combination);
    m_combination = combination;
    m_active = false;
    registerCombination();
}

void AppHotkey::setActive(bool active)
{
    if (active == m_active) {
        return;
    }
    if (!active) {
        m_registry.release(m_combination);
        m_active = false;
        return;
    }
    registerCombination();
}

// No combination is a hotkey the user turned off: nothing to register and nothing to report.
void AppHotkey::registerCombination()
{
    if (m_combination == 0) {
        m_active = false;
        return;
    }
    m_active = m_registry.grab(m_combination);
    if (!m_active && m_onRefused) {
        m_onRefused();
    }
}

} // namespace ts
