#include "common/commonshortcuts.h"

#include <algorithm>
#include <array>

namespace ts {
namespace {

constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kEnter = 0x0D;
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kSpace = 0x20;
constexpr std::uint8_t kPageUp = 0x21;
constexpr std::uint8_t kPageDown = 0x22;
constexpr std::uint8_t kLeft = 0x25;
constexpr std::uint8_t kDown = 0x28;
constexpr std::uint8_t kDelete = 0x2E;
constexpr std::uint8_t kF1 = 0x70;
constexpr std::uint8_t kF12 = 0x7B;

bool isLetterOrDigit(std::uint8_t vk)
{
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
}

bool isArrow(std::uint8_t vk)
{
    return vk >= kLeft && vk <= kDown;
}

bool isFunctionKey(std::uint8_t vk)
{
    return vk >= kF1 && vk <= kF12;
}

template <std::size_t N> bool isOneOf(std::uint8_t vk, const std::array<std::uint8_t, N>& keys)
{
    return std::find(keys.begin(), keys.end(), vk) != keys.end();
}

// Ctrl with a letter or digit is an editing, tab or browser command nearly everywhere (copy, close tab, go to
// tab 1, ...); with Tab, the page keys or a function key it switches, reloads or closes tabs.
bool ctrlAlone(std::uint8_t vk)
{
    constexpr std::array<std::uint8_t, 7> keys{kTab, kEnter, kSpace, kPageUp, kPageDown, kDelete, 0x08};
    return isLetterOrDigit(vk) || isOneOf(vk, keys) || isArrow(vk) || isFunctionKey(vk);
}

// Menus open with Alt and their letter; Alt+Tab, Alt+F4 and friends belong to the window manager.
bool altAlone(std::uint8_t vk)
{
    constexpr std::array<std::uint8_t, 3> keys{kTab, kSpace, kEscape};
    return isLetterOrDigit(vk) || isOneOf(vk, keys) || isArrow(vk) || isFunctionKey(vk);
}

// Terminals and browsers: new tab, new window, paste in a terminal, reopen a closed tab, private window, developer
// tools, find again.
bool ctrlShift(std::uint8_t vk)
{
    constexpr std::array<std::uint8_t, 17> keys{'A', 'C', 'D', 'E', 'F', 'G', 'I', 'J', 'K',
                                                'N', 'O', 'P', 'Q', 'T', 'V', 'W', 'Z'};
    return isOneOf(vk, keys) || vk == kTab || isArrow(vk) || vk == kEscape;
}

// The desktops' own: terminal, lock screen, show desktop, log out, switch workspace, kill a window, and where the
// system has text consoles, switching to one.
bool ctrlAlt(std::uint8_t vk)
{
    constexpr std::array<std::uint8_t, 7> keys{'T', 'L', 'D', kDelete, 0x08, kEscape, kTab};
    return isOneOf(vk, keys) || isArrow(vk) || (isFunctionKey(vk) && switchesConsole(vk));
}

} // namespace

bool isCommonShortcut(KeyCombination combination)
{
    const auto vk = static_cast<std::uint8_t>(combination & 0xFF);
    switch (combination & keys::kModifierMask) {
    case keys::kCtrl:
        return ctrlAlone(vk);
    case keys::kAlt:
        return altAlone(vk);
    case keys::kCtrl | keys::kShift:
        return ctrlShift(vk);
    case keys::kCtrl | keys::kAlt:
        return ctrlAlt(vk);
    case keys::kShift:
    case 0:
        return true; // typing itself
    default:
        return false;
    }
}

} // namespace ts
