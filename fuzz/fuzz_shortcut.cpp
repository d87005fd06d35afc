// Hotkey texts come from config.dat and from the hotkey field. Whatever the text, a shortcut it names must be
// written as a text that names the same shortcut again.
#include "common/shortcuttext.h"
#include "fuzzfolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using ts::fuzz::check;

// Names of the keys outside the fixed table as a US layout gives them, including "+" and "-", which look like
// the separator of the modifier prefixes.
std::string layoutName(std::uint8_t virtualKey)
{
    switch (virtualKey) {
    case 0x13:
        return "Pause";
    case 0x2C:
        return "Print";
    case 0x5D:
        return "Menu";
    case 0x6A:
        return "*";
    case 0x6B:
        return "+";
    case 0x6D:
        return "-";
    case 0x6E:
        return ".";
    case 0x6F:
        return "/";
    case 0x91:
        return "ScrollLock";
    case 0xBA:
        return ";";
    case 0xBB:
        return "=";
    case 0xBC:
        return ",";
    case 0xBD:
        return "-";
    case 0xBE:
        return ".";
    case 0xBF:
        return "/";
    case 0xC0:
        return "`";
    case 0xDB:
        return "[";
    case 0xDC:
        return "\\";
    case 0xDD:
        return "]";
    case 0xDE:
        return "'";
    case 0xE2:
        return "<";
    default:
        return {};
    }
}

constexpr ts::KeyCombination kStoredBits = ts::keys::kModifierMask | 0xFF;

void checkCombination(ts::KeyCombination combination, const ts::KeyNameLookup& lookup)
{
    const std::string text = ts::shortcutToText(combination, lookup);
    if (text.empty()) {
        return;
    }
    const ts::KeyCombination back = ts::textToShortcut(text, lookup);
    check(back != 0, "a written shortcut can be read", text);
    check((back & ts::keys::kModifierMask) == (combination & ts::keys::kModifierMask), "modifiers survive", text);
    // Keys of equal names (the two "-" keys, digits and the number pad) read back as the first of them.
    check(ts::shortcutToText(back, lookup) == text, "the shortcut read is written the same", text);
    check((back & ~kStoredBits) == 0, "only modifier and key bits are set", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = ts::fuzz::bytesOf(data, size);
    const ts::KeyNameLookup lookup = layoutName;
    for (const ts::KeyNameLookup* names : {&lookup, static_cast<const ts::KeyNameLookup*>(nullptr)}) {
        const ts::KeyNameLookup none;
        const ts::KeyNameLookup& use = names != nullptr ? *names : none;
        const ts::KeyCombination combination = ts::textToShortcut(text, use);
        check((combination & ~kStoredBits) == 0, "only modifier and key bits are set");
        if (combination != 0) {
            checkCombination(combination, use);
        }
    }
    if (size >= 2) {
        checkCombination(static_cast<ts::KeyCombination>(data[0] | (data[1] << 8)), lookup);
    }
    return 0;
}
