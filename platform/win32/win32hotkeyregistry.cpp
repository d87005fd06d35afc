/*
 * Registers global hotkeys for the calling thread and turns their WM_HOTKEY messages into calls of
 * the press handler. grab() files each combination under a fresh id, the native event filter looks
 * the id up again, and the handler runs later from the event loop. The application object must
 * exist before the registry is constructed, since the filter is installed on it.
 */
#include "platform/win32/win32hotkeyregistry.h"

#include "common/timinglog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <array>
#include <windows.h>

namespace ts::platform {
namespace {

// Hotkey ids of an application lie below 0xC000.
constexpr int kLastId = 0xBFFF;
constexpr std::array<int, 6> kModifierKeys{VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU};

} // namespace

Win32HotkeyRegistry::Win32HotkeyRegistry()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Win32HotkeyRegistry::~Win32HotkeyRegistry()
{
    // The application may be gone before the registry, and then there is no filter to remove.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    for (const auto& [id, combination] : m_registered) {
        ::UnregisterHotKey(nullptr, id);
    }
}

unsigned Win32HotkeyRegistry::modifiersFor(KeyCombination combination)
{
    // Holding the keys down then sends one WM_HOTKEY instead of a stream of repeats.
    unsigned modifiers = MOD_NOREPEAT;
    if ((combination & keys::kShift) != 0) {
        modifiers |= MOD_SHIFT;
    }
    if ((combination & keys::kCtrl) != 0) {
        modifiers |= MOD_CONTROL;
    }
    if ((combination & keys::kAlt) != 0) {
        modifiers |= MOD_ALT;
    }
    return modifiers;
}

bool Win32HotkeyRegistry::grab(KeyCombination combination)
{
    // A combination grabbed again gives up its old id first, so the map holds it at most once.
    release(combination);
    const UINT virtualKey = combination & 0xff;
    // The low byte is the virtual key; a combination of modifiers alone has 0 there and is
    // refused.
    if (virtualKey == 0 || m_nextId > kLastId) {
        return false;
    }
    // Ids are not reused, and a failed registration uses one up too.
    const int id = m_nextId++;
    if (::RegisterHotKey(nullptr, id, modifiersFor(combination), virtualKey) == 0) {
        return false;
    }
    m_registered.emplace(id, combination);
    return true;
}

void Win32HotkeyRegistry::release(KeyCombination combination)
{
    for (auto it = m_registered.begin(); it != m_registered.end(); ++it) {
        if (it->second == combination) {
            ::UnregisterHotKey(nullptr, it->first);
            m_registered.erase(it);
            // The erase invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

bool Win32HotkeyRegistry::modifierKeyDown() const
{
    for (const int key : kModifierKeys) {
        // The high bit means the key is down now; the low bit is left out, as it does not tell the
        // present state.
        if ((::GetAsyncKeyState(key) & 0x8000) != 0) {
            return true;
        }
    }
    return false;
}

bool Win32HotkeyRegistry::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG" || message == nullptr) {
        return false;
    }
    const auto& msg = *static_cast<const MSG*>(message);
    if (msg.message != WM_HOTKEY) {
        return false;
    }
    const auto it = m_registered.find(static_cast<int>(msg.wParam));
    if (it == m_registered.end()) {
        return false;
    }
    TimingLog::mark("hotkey event");
    const KeyCombination combination = it->second;
    // The combination is captured by value, so a release() before delivery does no harm. With
    // m_queue as the context, calls still pending are dropped when the registry is destroyed.
    QMetaObject::invokeMethod(
        &m_queue,
        [this, combination] {
            if (m_handler) {
                m_handler(combination);
            }
        },
        Qt::QueuedConnection);
    return true;
}

std::unique_ptr<HotkeyRegistry> createHotkeyRegistry()
{
    return std::make_unique<Win32HotkeyRegistry>();
}

} // namespace ts::platform
