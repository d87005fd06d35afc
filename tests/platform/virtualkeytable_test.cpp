/*
 * Checks the key translation functions against each other and against fixed values. A sweep over
 * the byte codes takes each symbol forth and back, which shows that the two directions agree but
 * not that they are right, so a table of known codes pins the values themselves.
 */
#include "platform/virtualkeytable.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

namespace keys = ts::keys;
namespace platform = ts::platform;

TEST(VirtualKeyTable, EveryCodeWithASymbolComesBack)
{
    int mapped = 0;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 1; code < 256; ++code) {
        const auto vk = static_cast<std::uint8_t>(code);
        const auto keysym = platform::keysymForVirtualKey(vk);
        if (!keysym) {
            continue;
        }
        ++mapped;
        const auto back = platform::virtualKeyForKeysym(*keysym);
        // Ends the test here, since reading an empty optional below would be undefined behaviour.
        ASSERT_TRUE(back.has_value()) << "code " << code;
        // The main-block and keypad minus, period and slash share Qt keys but not symbols.
        EXPECT_EQ(*back, vk) << "code " << code;
        EXPECT_NE(platform::qtKeyForVirtualKey(vk), 0) << "code " << code;
    }
    // Codes without a symbol are skipped above, so an empty table would pass unnoticed; this floor
    // of 87 catches lost entries.
    EXPECT_GE(mapped, 26 + 10 + 10 + 24 + 17);
}

TEST(VirtualKeyTable, KnownTranslations)
{
    struct Case {
        std::uint8_t vk;
        std::uint32_t keysym;
        int qtKey;
    };
    const Case cases[] = {
        {'W', 'w', Qt::Key_W},        {'E', 'e', Qt::Key_E},          {'5', '5', Qt::Key_5},
        {0x65, 0xffb5, Qt::Key_5},    {0x70, 0xffbe, Qt::Key_F1},     {0x87, 0xffd5, Qt::Key_F24},
        {0x25, 0xff51, Qt::Key_Left}, {0x0D, 0xff0d, Qt::Key_Return}, {0x2E, 0xffff, Qt::Key_Delete},
        {0x20, 0x20, Qt::Key_Space},  {0x1B, 0xff1b, Qt::Key_Escape},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::keysymForVirtualKey(c.vk), c.keysym) << int(c.vk);
        EXPECT_EQ(platform::qtKeyForVirtualKey(c.vk), c.qtKey) << int(c.vk);
    }
    // The way back accepts the capital too, though the code for W maps forward to 'w'.
    EXPECT_EQ(platform::virtualKeyForKeysym('W'), 'W');
    EXPECT_FALSE(platform::keysymForVirtualKey(0x10).has_value()); // Shift alone is no key to grab
}

TEST(VirtualKeyTable, QtKeysWithAndWithoutKeypad)
{
    // The flag picks between two codes for one Qt key: 5 gives 0x35 without it and 0x65 with it.
    EXPECT_EQ(platform::virtualKeyForQtKey(Qt::Key_5, false), '5');
    EXPECT_EQ(platform::virtualKeyForQtKey(Qt::Key_5, true), 0x65);
    EXPECT_EQ(platform::virtualKeyForQtKey(Qt::Key_Minus, false), 0xBD);
    EXPECT_EQ(platform::virtualKeyForQtKey(Qt::Key_Minus, true), 0x6D);
    EXPECT_EQ(platform::virtualKeyForQtKey(Qt::Key_Enter, true), 0x0D);
    EXPECT_FALSE(platform::virtualKeyForQtKey(Qt::Key_Control, false).has_value());
}

TEST(VirtualKeyTable, ModifierBits)
{
    EXPECT_EQ(platform::modifierBitsForQt(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier),
              keys::kModifierMask);
    EXPECT_EQ(platform::modifierBitsForQt(Qt::MetaModifier | Qt::KeypadModifier), 0);
}

} // namespace
