/*
 * Checks the translation between key combinations, a key code joined with modifier bits, and their
 * text. The stored form is tested in both directions against a table written out by hand, so a
 * mistake in the program's own table cannot hide. Other tests cover loose spelling on input, the
 * separate display text in two languages, and keys whose names come from a keyboard layout
 * callback. Unreadable text gives 0 and a nameless key gives an empty string.
 */
#include "common/shortcuttext.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ts {
namespace {

// One row of the expected table. readsBackAs differs from code just for the keypad digits, whose
// names are ambiguous.
struct KeyName {
    std::uint8_t code;
    std::string name;
    std::uint8_t readsBackAs;
};

// The whole fixed table, written out: named keys, digits, letters, keypad digits, F1 to F24.
std::vector<KeyName> keyNameTable()
{
    // Left stands among German names because that is the stored spelling; the display text for the
    // same key is Links. Changing it here would no longer match files that hold Left.
    std::vector<KeyName> table = {
        {0x08, "Rück", 0x08},       {0x09, "Tab", 0x09},     {0x0D, "Enter", 0x0D},     {0x1B, "Esc", 0x1B},
        {0x20, "Leertaste", 0x20},  {0x21, "BildAuf", 0x21}, {0x22, "BildAb", 0x22},    {0x23, "Ende", 0x23},
        {0x24, "Pos1", 0x24},       {0x25, "Left", 0x25},    {0x26, "Nach oben", 0x26}, {0x27, "Rechts", 0x27},
        {0x28, "Nach unten", 0x28}, {0x2D, "Einfg", 0x2D},   {0x2E, "Entf", 0x2E},
    };
    const char* const digits = "0123456789";
    for (int i = 0; i < 10; ++i) {
        // Digit keys have the character codes of the digits, so 5 is 0x35, while the keypad's 5 is
        // 0x65.
        const auto digitKey = static_cast<std::uint8_t>(0x30 + i);
        table.push_back({digitKey, std::string(1, digits[i]), digitKey});
        // Keypad digits share the digit keys' names, and the digit keys are found first when reading.
        table.push_back({static_cast<std::uint8_t>(0x60 + i), std::string(1, digits[i]), digitKey});
    }
    const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 0; i < 26; ++i) {
        // Letter keys have the codes of the capital letters: W is 0x41 + 22 = 0x57.
        const auto code = static_cast<std::uint8_t>(0x41 + i);
        table.push_back({code, std::string(1, letters[i]), code});
    }
    const char* const functionKeys[] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                        "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                        "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
    for (int i = 0; i < 24; ++i) {
        // F1 is 0x70, so F12 is 0x70 + 11 = 0x7B and F24 is 0x87.
        const auto code = static_cast<std::uint8_t>(0x70 + i);
        table.push_back({code, functionKeys[i], code});
    }
    return table;
}

struct Modifiers {
    KeyCombination bits;
    std::string prefix;
};

// All eight subsets of the three modifiers, each prefix in the order the writer uses: Umsch, Strg,
// Alt.
const Modifiers kModifierCombinations[] = {
    {0, ""},
    {keys::kShift, "Umsch+"},
    {keys::kCtrl, "Strg+"},
    {keys::kAlt, "Alt+"},
    {keys::kShift | keys::kCtrl, "Umsch+Strg+"},
    {keys::kShift | keys::kAlt, "Umsch+Alt+"},
    {keys::kCtrl | keys::kAlt, "Strg+Alt+"},
    {keys::kShift | keys::kCtrl | keys::kAlt, "Umsch+Strg+Alt+"},
};

TEST(ShortcutText, EveryTableRowBothWaysWithEveryModifierCombination)
{
    // The 85 rows times 8 modifier sets give 680 combinations, each written and read back.
    for (const KeyName& key : keyNameTable()) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(virtualKeyName(key.code), key.name);
        for (const Modifiers& mods : kModifierCombinations) {
            const std::string text = mods.prefix + key.name;
            SCOPED_TRACE(text);
            EXPECT_EQ(shortcutToText(static_cast<KeyCombination>(mods.bits | key.code)), text);
            EXPECT_EQ(textToShortcut(text), mods.bits | key.readsBackAs);
        }
    }
}

TEST(ShortcutText, ReadsTextsInAnyCaseAndPrefixOrder)
{
    // The plain numbers fix the stored values: 16471 is 0x4057, the Ctrl bit 0x4000 plus W (0x57),
    // and 16453 is 0x4045 for E. A caret means Ctrl and needs no plus after it, and a repeated
    // modifier changes nothing. English modifier names, a missing key, a stray blank or plus, and
    // unknown keys make the whole text unreadable, which gives 0.
    const struct {
        std::string text;
        KeyCombination expected;
    } cases[] = {
        {"STRG+W", 16471},
        {"STRG+E", 16453},
        {"Strg+W", keys::kCtrl | 'W'},
        {"Strg+Alt+W", keys::kCtrl | keys::kAlt | 'W'},
        {"strg+umsch+w", keys::kCtrl | keys::kShift | 'W'},
        {"^W", keys::kCtrl | 'W'},
        {"^w", keys::kCtrl | 'W'},
        {"Alt+^Umsch+f12", keys::kAlt | keys::kCtrl | keys::kShift | 0x7B},
        {"Strg+Strg+A", keys::kCtrl | 'A'},
        {"RÜCK", 0x08},
        {"strg+nach OBEN", keys::kCtrl | 0x26},
        {"leertaste", 0x20},
        {"Strg+5", keys::kCtrl | '5'},
        {"Ctrl+W", 0},
        {"Shift+W", 0},
        {"Strg+", 0},
        {"^", 0},
        {"", 0},
        {"Strg+W+", 0},
        {"Strg+ W", 0},
        {"Strg+Backspace", 0},
        {"F25", 0},
        {"F0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textToShortcut(c.text), c.expected);
    }
}

TEST(ShortcutText, WritesModifiersInTheOrderShiftCtrlAlt)
{
    // Reading accepts the modifiers in any order and writing puts them in one fixed order, so a
    // round trip normalises the text.
    EXPECT_EQ(shortcutToText(textToShortcut("strg+umsch+w")), "Umsch+Strg+W");
    EXPECT_EQ(shortcutToText(keys::kCtrl | keys::kAlt | 'W'), "Strg+Alt+W");
    EXPECT_EQ(shortcutToText(keys::kCtrl | keys::kAlt | 0x79), "Strg+Alt+F10");
    EXPECT_EQ(shortcutToText(textToShortcut("STRG+W")), "Strg+W");
}

// What the hotkey fields and the quick guide show; the stored form is German in both languages.
TEST(ShortcutText, ShowsCombinationsInTheProgramsLanguage)
{
    // Stands in for a keyboard layout that knows just the comma key; an empty string means the key
    // has no name.
    const KeyNameLookup layout = [](std::uint8_t vk) {
        return vk == 0xBC ? std::string(",") : std::string();
    };
    // The display order is Ctrl, Alt, Shift, unlike the stored form, which begins with Shift. The
    // last row has a key that neither the table nor the layout names, so no modifiers are shown
    // either.
    const struct {
        KeyCombination combination;
        const char* german;
        const char* english;
    } cases[] = {
        {keys::kCtrl | 'W', "Strg+W", "Ctrl+W"},
        {keys::kCtrl | keys::kAlt | 'W', "Strg+Alt+W", "Ctrl+Alt+W"},
        {keys::kShift | keys::kCtrl | keys::kAlt | 0x7B, "Strg+Alt+Umsch+F12", "Ctrl+Alt+Shift+F12"},
        {keys::kCtrl | 0x08, "Strg+Rück", "Ctrl+Backspace"},
        {keys::kAlt | 0x20, "Alt+Leertaste", "Alt+Space"},
        {keys::kCtrl | 0x28, "Strg+Nach unten", "Ctrl+Down"},
        {keys::kAlt | 0x25, "Alt+Links", "Alt+Left"},
        {keys::kCtrl | 0x2E, "Strg+Entf", "Ctrl+Del"},
        {keys::kCtrl | 0xBC, "Strg+,", "Ctrl+,"},
        {keys::kCtrl | 0xFF, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.german);
        // Language 0 is German and 1 is English.
        EXPECT_EQ(shortcutDisplayText(c.combination, 0, layout), c.german);
        EXPECT_EQ(shortcutDisplayText(c.combination, 1, layout), c.english);
        // The nameless key is left out because its stored text is empty and could not lead back to
        // the combination.
        if (*c.german != '\0') {
            EXPECT_EQ(textToShortcut(shortcutToText(c.combination, layout), layout), c.combination)
                << "the stored form is unchanged";
        }
    }
}

TEST(ShortcutText, KeypadDigitIsStoredAsTheDigitAndReadsBackAsTheDigitKey)
{
    // 0x4065 is Ctrl with keypad 5. Its text no longer says which 5 was meant, so reading gives
    // 0x4035, the digit key.
    EXPECT_EQ(shortcutToText(0x4065), "Strg+5");
    EXPECT_EQ(textToShortcut(shortcutToText(0x4065)), 0x4035);
}

TEST(ShortcutText, KeysWithoutANameGiveNoText)
{
    // 0x88 lies just past F24, the last function key in the table.
    for (const std::uint8_t code : {0x00, 0x13, 0x2C, 0x5B, 0x6A, 0x88, 0xBA, 0xFF}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(virtualKeyName(code), "");
        // Modifiers without a named key give nothing at all, not a dangling Umsch+Strg+.
        EXPECT_EQ(shortcutToText(static_cast<KeyCombination>(keys::kCtrl | keys::kShift | code)), "");
    }
    EXPECT_EQ(shortcutToText(0), "");
}

TEST(ShortcutText, TheLayoutNamesOtherKeysBothWays)
{
    // Records the codes the layout is asked for, so the end of the test can prove that it was not
    // consulted.
    std::vector<std::uint8_t> asked;
    const KeyNameLookup layout = [&asked](std::uint8_t code) -> std::string {
        asked.push_back(code);
        switch (code) {
        case 0x13:
            return "Pause";
        case 0xBB:
            return "+";
        case 0xDC:
            return "Ö";
        default:
            return "";
        }
    };

    EXPECT_EQ(shortcutToText(keys::kCtrl | 0x13, layout), "Strg+Pause");
    EXPECT_EQ(textToShortcut("strg+pause", layout), keys::kCtrl | 0x13);
    // The key's own name is a plus, so the reader must take the second plus as the key and not as
    // another separator.
    EXPECT_EQ(shortcutToText(keys::kAlt | 0xBB, layout), "Alt++");
    EXPECT_EQ(textToShortcut("Alt++", layout), keys::kAlt | 0xBB);
    // Layout names are matched without regard to case too, umlauts included.
    EXPECT_EQ(textToShortcut("Umsch+ö", layout), keys::kShift | 0xDC);
    EXPECT_EQ(shortcutToText(keys::kCtrl | 0x14, layout), "");
    EXPECT_EQ(textToShortcut("Pause"), 0); // without the layout nobody knows the name

    // The fixed table wins over the layout.
    asked.clear();
    EXPECT_EQ(shortcutToText(keys::kCtrl | 'W', layout), "Strg+W");
    // Nothing was recorded, so the layout is not even asked about a key the table names.
    EXPECT_TRUE(asked.empty());
}

} // namespace
} // namespace ts
