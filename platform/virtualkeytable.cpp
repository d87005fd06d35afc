/*
 * Translates keys between virtual-key codes, X11 keysyms and Qt key codes, with the virtual key as
 * the hub. Each translation computes the contiguous ranges by offset and searches one shared table
 * for the rest. Qt gives keypad and main keys the same code, so the way back from Qt needs a
 * keypad flag. The key names and the modifier bits for a KeyCombination are made here too.
 */
#include "platform/virtualkeytable.h"

#include <QKeySequence>
#include <Qt>
#include <array>

namespace ts::platform {
namespace {

// One key in the three numberings. A Qt key may occur in two rows, such as Key_Minus for 0x6D and
// 0xBD, so a search by qtKey alone finds the earlier row.
struct KeyEntry {
    std::uint8_t virtualKey;
    std::uint32_t keysym;
    int qtKey;
};

// Keys whose codes are not contiguous in all three worlds. Letters, digits, keypad digits and F-keys follow below.
constexpr std::array<KeyEntry, 36> kNamedKeys{{
    {0x08, 0xff08, Qt::Key_Backspace},   {0x09, 0xff09, Qt::Key_Tab},        {0x0D, 0xff0d, Qt::Key_Return},
    {0x13, 0xff13, Qt::Key_Pause},       {0x1B, 0xff1b, Qt::Key_Escape},     {0x20, 0x0020, Qt::Key_Space},
    {0x21, 0xff55, Qt::Key_PageUp},      {0x22, 0xff56, Qt::Key_PageDown},   {0x23, 0xff57, Qt::Key_End},
    {0x24, 0xff50, Qt::Key_Home},        {0x25, 0xff51, Qt::Key_Left},       {0x26, 0xff52, Qt::Key_Up},
    {0x27, 0xff53, Qt::Key_Right},       {0x28, 0xff54, Qt::Key_Down},       {0x2C, 0xff61, Qt::Key_Print},
    {0x2D, 0xff63, Qt::Key_Insert},      {0x2E, 0xffff, Qt::Key_Delete},     {0x6A, 0xffaa, Qt::Key_Asterisk},
    {0x6B, 0xffab, Qt::Key_Plus},        {0x6D, 0xffad, Qt::Key_Minus},      {0x6E, 0xffae, Qt::Key_Period},
    {0x6F, 0xffaf, Qt::Key_Slash},       {0x91, 0xff14, Qt::Key_ScrollLock}, {0xBA, 0x003b, Qt::Key_Semicolon},
    {0xBB, 0x003d, Qt::Key_Equal},       {0xBC, 0x002c, Qt::Key_Comma},      {0xBD, 0x002d, Qt::Key_Minus},
    {0xBE, 0x002e, Qt::Key_Period},      {0xBF, 0x002f, Qt::Key_Slash},      {0xC0, 0x0060, Qt::Key_QuoteLeft},
    {0xDB, 0x005b, Qt::Key_BracketLeft}, {0xDC, 0x005c, Qt::Key_Backslash},  {0xDD, 0x005d, Qt::Key_BracketRight},
    {0xDE, 0x0027, Qt::Key_Apostrophe},  {0xE2, 0x003c, Qt::Key_Less},       {0x5D, 0xff67, Qt::Key_Menu},
}};

// Tells the keypad row from the main row where both have the same Qt key. 0x6C lies in the range
// but has no row in the table.
bool isKeypadOperator(std::uint8_t virtualKey)
{
    return virtualKey >= 0x6A && virtualKey <= 0x6F;
}

} // namespace

// Gives the keysym without Shift, or nothing for a key outside the ranges and the table.
std::optional<std::uint32_t> keysymForVirtualKey(std::uint8_t vk)
{
    if (vk >= '0' && vk <= '9') {
        return vk;
    }
    if (vk >= 'A' && vk <= 'Z') {
        return vk - 'A' + 'a'; // the grab needs the unshifted symbol
    }
    if (vk >= 0x60 && vk <= 0x69) {
        // Keypad digits keep their distance from the first one: 0x65 (keypad 5) gives 0xffb0 + 5 =
        // 0xffb5.
        return 0xffb0 + (vk - 0x60u);
    }
    if (vk >= 0x70 && vk <= 0x87) {
        // F1 to F24 run in step: 0x74 (F5) gives 0xffbe + 4 = 0xffc2.
        return 0xffbe + (vk - 0x70u);
    }
    for (const KeyEntry& entry : kNamedKeys) {
        if (entry.virtualKey == vk) {
            return entry.keysym;
        }
    }
    return std::nullopt;
}

// Inverse of keysymForVirtualKey(), which also takes capital letters: 'a' and 'A' both give 0x41.
std::optional<std::uint8_t> virtualKeyForKeysym(std::uint32_t keysym)
{
    if (keysym >= '0' && keysym <= '9') {
        return static_cast<std::uint8_t>(keysym);
    }
    if (keysym >= 'a' && keysym <= 'z') {
        return static_cast<std::uint8_t>(keysym - 'a' + 'A');
    }
    if (keysym >= 'A' && keysym <= 'Z') {
        return static_cast<std::uint8_t>(keysym);
    }
    if (keysym >= 0xffb0 && keysym <= 0xffb9) {
        return static_cast<std::uint8_t>(0x60 + (keysym - 0xffb0));
    }
    if (keysym >= 0xffbe && keysym <= 0xffd5) {
        return static_cast<std::uint8_t>(0x70 + (keysym - 0xffbe));
    }
    for (const KeyEntry& entry : kNamedKeys) {
        if (entry.keysym == keysym) {
            return entry.virtualKey;
        }
    }
    return std::nullopt;
}

// The keypad is lost on this way: 0x35 and 0x65 both give Qt::Key_5. Zero means that the key is
// unknown.
int qtKeyForVirtualKey(std::uint8_t vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        return vk; // Qt::Key_0.. and Qt::Key_A.. are the ASCII codes
    }
    if (vk >= 0x60 && vk <= 0x69) {
        return Qt::Key_0 + (vk - 0x60);
    }
    if (vk >= 0x70 && vk <= 0x87) {
        return Qt::Key_F1 + (vk - 0x70);
    }
    for (const KeyEntry& entry : kNamedKeys) {
        if (entry.virtualKey == vk) {
            return entry.qtKey;
        }
    }
    return 0;
}

// The keypad flag chooses between keys that Qt numbers alike: Key_5 gives 0x65 with it and 0x35
// without.
std::optional<std::uint8_t> virtualKeyForQtKey(int qtKey, bool keypad)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<std::uint8_t>(keypad ? 0x60 + (qtKey - Qt::Key_0) : qtKey);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<std::uint8_t>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<std::uint8_t>(0x70 + (qtKey - Qt::Key_F1));
    }
    // Qt tells the keypad's Enter from Return, but both share one virtual key, so the table has a
    // row for Return only.
    if (qtKey == Qt::Key_Enter) {
        return 0x0D;
    }
    // Qt reports Shift+Tab as Backtab; the key itself is still Tab.
    if (qtKey == Qt::Key_Backtab) {
        return 0x09;
    }
    // The first pass wants the right side of the keyboard: Key_Minus gives 0x6D with the keypad
    // flag and 0xBD without.
    for (const KeyEntry& entry : kNamedKeys) {
        if (entry.qtKey == qtKey && keypad == isKeypadOperator(entry.virtualKey)) {
            return entry.virtualKey;
        }
    }
    // The second pass ignores the flag, for keys with a row on one side only: Key_Left with the
    // flag still gives 0x25, and Key_Asterisk without it gives 0x6A. It must come last, or
    // Key_Minus would always give the keypad key.
    for (const KeyEntry& entry : kNamedKeys) {
        if (entry.qtKey == qtKey) {
            return entry.virtualKey;
        }
    }
    return std::nullopt;
}

KeyNameLookup keyNameLookup()
{
    // Captures nothing, so the returned function may be kept for any length of time. Unknown keys
    // get an empty name.
    return [](std::uint8_t vk) {
        const int qtKey = qtKeyForVirtualKey(vk);
        if (qtKey == 0) {
            return std::string();
        }
        return QKeySequence(qtKey).toString(QKeySequence::NativeText).toStdString();
    };
}

// Keeps Shift, Ctrl and Alt and drops other modifiers, such as Meta and the keypad flag. The
// result holds no key yet.
KeyCombination modifierBitsForQt(int qtModifiers)
{
    KeyCombination bits = 0;
    if ((qtModifiers & Qt::ShiftModifier) != 0) {
        bits |= keys::kShift;
    }
    if ((qtModifiers & Qt::ControlModifier) != 0) {
        bits |= keys::kCtrl;
    }
    if ((qtModifiers & Qt::AltModifier) != 0) {
        bits |= keys::kAlt;
    }
    return bits;
}

} // namespace ts::platform
