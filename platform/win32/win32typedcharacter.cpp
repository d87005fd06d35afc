#include "platform/typedcharacter.h"

#include <algorithm>
#include <array>
#include <vector>
#include <windows.h>

namespace ts::platform {
namespace {

constexpr BYTE kDown = 0x80;
// Leaves the thread's keyboard state (a pending dead key) alone, on Windows 10 1607 and later; older systems
// ignore it and get the flush below.
constexpr UINT kKeepKeyboardState = 0x4;

std::vector<HKL> installedLayouts()
{
    std::vector<HKL> layouts(static_cast<std::size_t>(std::max(::GetKeyboardLayoutList(0, nullptr), 0)));
    const int count = ::GetKeyboardLayoutList(static_cast<int>(layouts.size()), layouts.data());
    layouts.resize(static_cast<std::size_t>(std::max(count, 0)));
    return layouts;
}

// ToUnicodeEx changes the layout's dead-key state when the key is one: a second call with a space lets it go, so
// the user's next keystroke is not composed with ours.
QString typedIn(HKL layout, UINT virtualKey, const std::array<BYTE, 256>& state)
{
    std::array<wchar_t, 8> typed{};
    const UINT scanCode = ::MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_VSC, layout);
    const int count = ::ToUnicodeEx(virtualKey, scanCode, state.data(), typed.data(), static_cast<int>(typed.size()),
                                    kKeepKeyboardState, layout);
    if (count < 0) {
        std::array<BYTE, 256> none{};
        std::array<wchar_t, 8> flushed{};
        ::ToUnicodeEx(VK_SPACE, ::MapVirtualKeyExW(VK_SPACE, MAPVK_VK_TO_VSC, layout), none.data(), flushed.data(),
                      static_cast<int>(flushed.size()), kKeepKeyboardState, layout);
        return QString(QChar(typed[0]));
    }
    QString text = QString::fromWCharArray(typed.data(), count);
    // Control characters are what Ctrl alone makes of a letter, not something typed.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

} // namespace

QString characterTyped(KeyCombination combination)
{
    if ((combination & (keys::kCtrl | keys::kAlt)) != (keys::kCtrl | keys::kAlt)) {
        return QString();
    }
    std::array<BYTE, 256> state{};
    state[VK_CONTROL] = state[VK_LCONTROL] = kDown;
    state[VK_MENU] = state[VK_RMENU] = kDown;
    if ((combination & keys::kShift) != 0) {
        state[VK_SHIFT] = state[VK_LSHIFT] = kDown;
    }
    const UINT virtualKey = combination & 0xFF;
    for (const HKL layout : installedLayouts()) {
        const QString typed = typedIn(layout, virtualKey, state);
        if (!typed.isEmpty()) {
            return typed;
        }
    }
    return QString();
}

} // namespace ts::platform
