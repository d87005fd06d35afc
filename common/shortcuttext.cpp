#include "shortcuttext.h"

#include "textcodec.h"

#include <array>
#include <utility>

namespace ts {
namespace {

struct NamedKey {
    std::uint8_t code;
    const char* name;
};

constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {0x08, "Rück"},
    {0x09, "Tab"},
    {0x0D, "Enter"},
    {0x1B, "Esc"},
    {0x20, "Leertaste"},
    {0x21, "BildAuf"},
    {0x22, "BildAb"},
    {0x23, "Ende"},
    {0x24, "Pos1"},
    {0x25, "Left"},
    {0x26, "Nach oben"},
    {0x27, "Rechts"},
    {0x28, "Nach unten"},
    {0x2D, "Einfg"},
    {0x2E, "Entf"},
}};

struct Prefix {
    const char* text;
    KeyCombination modifier;
};

constexpr std::array<Prefix, 4> kPrefixes = {{
    {"Umsch+", keys::kShift},
    {"Strg+", keys::kCtrl},
    {"^", keys::kCtrl},
    {"Alt+", keys::kAlt},
}};

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text::equalsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

std::string virtualKeyName(std::uint8_t vk, const KeyNameLookup& otherKeys)
{
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == vk) {
            return key.name;
        }
    }
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A)) {
        return std::string(1, static_cast<char>(vk));
    }
    if (vk >= 0x60 && vk <= 0x69) {
        return std::string(1, static_cast<char>('0' + vk - 0x60));
    }
    if (vk >= 0x70 && vk <= 0x87) {
        return "F" + std::to_string(vk - 0x70 + 1);
    }
    return otherKeys ? otherKeys(vk) : std::string();
}

std::string shortcutToText(KeyCombination combination, const KeyNameLookup& otherKeys)
{
    const std::string name = virtualKeyName(static_cast<std::uint8_t>(combination & 0xFF), otherKeys);
    if (name.empty()) {
        return {};
    }
    std::string text;
    if (combination & keys::kShift) {
        text += "Umsch+";
    }
    if (combination & keys::kCtrl) {
        text += "Strg+";
    }
    if (combination & keys::kAlt) {
        text += "Alt+";
    }
    return text + name;
}

KeyCombination textToShortcut(std::string_view text, const KeyNameLookup& otherKeys)
{
    KeyCombination modifiers = 0;
    for (bool found = true; found;) {
        found = false;
        for (const Prefix& prefix : kPrefixes) {
            if (startsWithNoCase(text, prefix.text)) {
                // Byte length of the prefix as written in the table; the folded match has the same length.
                text.remove_prefix(std::string_view(prefix.text).size());
                modifiers |= prefix.modifier;
                found = true;
            }
        }
    }
    if (text.empty()) {
        return 0;
    }
    for (unsigned vk = 0x08; vk <= 0xFF; ++vk) {
        const std::string name = virtualKeyName(static_cast<std::uint8_t>(vk), otherKeys);
        if (!name.empty() && text::equalsNoCase(name, text)) {
            return static_cast<KeyCombination>(modifiers | vk);
        }
    }
    return 0;
}

} // namespace ts
