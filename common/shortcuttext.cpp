/*
 * Converts a 16-bit key combination to text and back. shortcutToText writes the stored form, and
 * textToShortcut reads it by asking virtualKeyName for the name of one code after another until
 * one matches. shortcutDisplayText uses the same key table but the words of the chosen language. A
 * key named only by otherKeys needs a lookup with the same names when its text is read back.
 */
#include "common/shortcuttext.h"

#include "common/textcodec.h"

#include <array>
#include <utility>

namespace ts {
namespace {

// The stored names are German (the file format) but for one English word; the shown names are each language's.
struct NamedKey {
    std::uint8_t code;
    // Written to files and compared on reading, so a changed name makes stored hotkeys with it
    // unreadable.
    const char* name;
    const char* englishName;
    const char* germanName = nullptr; // where it differs from the stored name
};

// The array size must equal the number of rows: a spare element would have code 0 and a null name,
// which virtualKeyName would try to make a string of.
constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {0x08, "Rück", "Backspace"},
    {0x09, "Tab", "Tab"},
    {0x0D, "Enter", "Enter"},
    {0x1B, "Esc", "Esc"},
    {0x20, "Leertaste", "Space"},
    {0x21, "BildAuf", "PgUp"},
    {0x22, "BildAb", "PgDown"},
    {0x23, "Ende", "End"},
    {0x24, "Pos1", "Home"},
    {0x25, "Left", "Left", "Links"},
    {0x26, "Nach oben", "Up"},
    {0x27, "Rechts", "Right"},
    {0x28, "Nach unten", "Down"},
    {0x2D, "Einfg", "Ins"},
    {0x2E, "Entf", "Del"},
}};

struct ModifierNames {
    const char* ctrl;
    const char* alt;
    const char* shift;
};
constexpr ModifierNames kShownModifiers[] = {{"Strg+", "Alt+", "Umsch+"}, {"Ctrl+", "Alt+", "Shift+"}};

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
    // The cut may split a character of text; the broken rest decodes as U+FFFD and matches none of
    // the ASCII prefixes.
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
    // The codes of digits and capital letters equal their ASCII values: 0x41 is "A".
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A)) {
        return std::string(1, static_cast<char>(vk));
    }
    // The number pad shares its names with the digit row: 0x61 is "1", like 0x31.
    if (vk >= 0x60 && vk <= 0x69) {
        return std::string(1, static_cast<char>('0' + vk - 0x60));
    }
    if (vk >= 0x70 && vk <= 0x87) {
        // 0x70 gives F1 and 0x87 gives F24.
        return "F" + std::to_string(vk - 0x70 + 1);
    }
    // Calling an empty std::function would throw, hence the test.
    return otherKeys ? otherKeys(vk) : std::string();
}

std::string shortcutDisplayText(KeyCombination combination, int languageIndex, const KeyNameLookup& otherKeys)
{
    const auto vk = static_cast<std::uint8_t>(combination & 0xFF);
    std::string name = virtualKeyName(vk, otherKeys);
    if (name.empty()) {
        return {};
    }
    const bool english = languageIndex == 1;
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == vk) {
            // Only a table row with its own German name differs from the stored form: 0x25 is
            // stored as "Left" and shown as "Links".
            name = english ? key.englishName : key.germanName != nullptr ? key.germanName : key.name;
        }
    }
    const ModifierNames& modifiers = kShownModifiers[english ? 1 : 0];
    std::string text;
    if (combination & keys::kCtrl) {
        text += modifiers.ctrl;
    }
    if (combination & keys::kAlt) {
        text += modifiers.alt;
    }
    if (combination & keys::kShift) {
        text += modifiers.shift;
    }
    return text + name;
}

std::string shortcutToText(KeyCombination combination, const KeyNameLookup& otherKeys)
{
    const std::string name = virtualKeyName(static_cast<std::uint8_t>(combination & 0xFF), otherKeys);
    if (name.empty()) {
        return {};
    }
    // This order is the file format: 0x6057 becomes "Umsch+Strg+W".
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
    // Passes repeat until one finds no prefix, which makes the order free: "Alt+Umsch+W" loses
    // "Alt+" in the first pass and "Umsch+" in the second. Each hit shortens the text, so the loop
    // ends.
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
    // The lowest code wins among equal names, so "1" gives 0x31, never the number pad's 0x61. The
    // counter is wider than a byte because a uint8_t could not pass 0xFF.
    for (unsigned vk = 0x08; vk <= 0xFF; ++vk) {
        const std::string name = virtualKeyName(static_cast<std::uint8_t>(vk), otherKeys);
        if (!name.empty() && text::equalsNoCase(name, text)) {
            return static_cast<KeyCombination>(modifiers | vk);
        }
    }
    return 0;
}

} // namespace ts
