/*
 * Passes grab and release on to the desktop's bindings for one fixed search, and modifier queries
 * to the keyboard registry.
 */
#include "app/boundsearchkey.h"

namespace ts {

BoundSearchKey::BoundSearchKey(platform::DesktopBindings& bindings, platform::DesktopBindings::Search search,
                               platform::HotkeyRegistry& keyboard)
    : m_bindings(bindings), m_search(search), m_keyboard(keyboard)
{}

bool BoundSearchKey::grab(KeyCombination combination)
{
    return m_bindings.bind(m_search, combination);
}

// The combination is not needed, since a binding is removed by its search.
void BoundSearchKey::release(KeyCombination)
{
    m_bindings.unbind(m_search);
}

void BoundSearchKey::setPressHandler(PressHandler) {}

bool BoundSearchKey::modifierKeyDown() const
{
    return m_keyboard.modifierKeyDown();
}

} // namespace ts
