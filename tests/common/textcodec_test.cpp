/*
 * Checks the conversion between Windows-1252 and UTF-8 and the helpers that count, cut, fold and
 * trim UTF-8 text. The tests share no state and can run in any order. Expected text is mostly
 * written as plain characters, which needs this source compiled as UTF-8; broken and Windows-1252
 * input is spelled in hex escapes.
 */
#include "common/textcodec.h"

#include <gtest/gtest.h>
#include <string>

namespace ts::text {
namespace {

TEST(TextCodec, RecognisesValidUtf8)
{
    // The last rows have well-formed lead and continuation bytes but a forbidden value: F4 90 80
    // 80 would be U+110000, one past the valid F4 8F BF BF.
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ascii", true},
        {"Äpfel", true},
        {"€", true},
        {"\xF0\x9F\x98\x80", true},  // U+1F600, four bytes
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last code point
        {"\xE4pfel", false},         // Windows-1252 ä
        {"\x80", false},             // lone continuation byte
        {"\xC3", false},             // cut off
        {"\xE2\x82", false},         // cut off
        {"\xC0\x80", false},         // overlong zero
        {"\xE0\x80\x80", false},     // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
    }
}

TEST(TextCodec, ConvertsWindows1252Bytes)
{
    // Each row is checked in both directions, so only pairs that map one to one belong here. The
    // zero byte is built by count because a literal would end at it.
    const struct {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"A", "A"},
        {"\xE4", "ä"},
        {"\xC4pfel", "Äpfel"},
        {"\xDF", "ß"},
        {"\x80", "€"},
        {"\x8A", "Š"},
        {"\x9F", "Ÿ"},
        {"\x93x\x94", "“x”"},
        {"\xA0", "\xC2\xA0"},
        {"\xFF", "ÿ"},
        {"\x81", "\xC2\x81"}, // undefined in the code page: the C1 control of the same number
        {std::string(1, '\0'), std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(TextCodec, EveryWindows1252ByteSurvivesTheRoundTrip)
{
    std::string all;
    // The counter is an int: a char could never reach 256, and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    // Bytes from 0x80 up take two or three bytes in UTF-8, so a count of bytes would exceed 256.
    EXPECT_EQ(charCount(utf8), 256u);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
}

TEST(TextCodec, CharactersOutsideWindows1252BecomeQuestionMarks)
{
    EXPECT_EQ(utf8ToCp1252("Ж"), "?");
    // The literal is split because b is a hex digit: "\x80b" would be read as one escape.
    EXPECT_EQ(utf8ToCp1252("aЖ€b"), "a?\x80"
                                    "b");
    EXPECT_EQ(utf8ToCp1252("\xF0\x9F\x98\x80"), "?"); // one character, one question mark
    EXPECT_EQ(utf8ToCp1252("\xC2\x80"), "?");         // U+0080 has no byte: 0x80 is the euro sign
}

TEST(TextCodec, DecodesFileTextLineByLine)
{
    // The coding is chosen for a whole line. In C3 A4 20 E4 the last byte breaks UTF-8, so C3 A4
    // is read as two Windows-1252 characters and not as ä.
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 throughout", "[Äpfel]\r\nx=ü", "[Äpfel]\r\nx=ü"},
        {"a leading mark", "\xEF\xBB\xBF[Äpfel]", "[Äpfel]"},
        {"several leading marks", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF  [x]", "  [x]"},
        {"only leading marks go", "\xEF\xBB\xBF[\xC4]\xEF\xBB\xBF", "[Ä]ï»¿"},
        {"Windows-1252 throughout", "[\xC4pfel]\r\nx=\xFC", "[Äpfel]\r\nx=ü"},
        {"both codings in one line: the line is Windows-1252", "\xC3\xA4 \xE4", "Ã¤ ä"},
        {"one stray byte leaves the other lines alone",
         "[Äpfel]\r\nURL=http://x/?q=[KEY]\r\nnote=gr\xFC\xDF\r\n[Öl]\r\n",
         "[Äpfel]\r\nURL=http://x/?q=[KEY]\r\nnote=grüß\r\n[Öl]\r\n"},
        {"LF line ends", "[Äpfel]\nx=\xE4\n[Öl]", "[Äpfel]\nx=ä\n[Öl]"},
        {"a stray byte in the last line without a line end", "[Äpfel]\n\xE4", "[Äpfel]\nä"},
        {"a mark before a Windows-1252 line", "\xEF\xBB\xBF[Äpfel]\n\xE4", "[Äpfel]\nä"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeFileText(c.bytes), c.text);
    }
}

TEST(TextCodec, CountsAndCutsWholeCharacters)
{
    EXPECT_EQ(charCount(""), 0u);
    EXPECT_EQ(charCount("Äpfel"), 5u);
    EXPECT_EQ(charCount("a€\xF0\x9F\x98\x80"), 3u);

    EXPECT_EQ(leftChars("Äpfel", 1), "Ä");
    EXPECT_EQ(leftChars("aä€", 2), "aä");
    // The cut falls after 2 + 3 + 4 = 9 bytes, never inside a character.
    EXPECT_EQ(leftChars("ä€\xF0\x9F\x98\x80x", 3), "ä€\xF0\x9F\x98\x80");
    EXPECT_EQ(leftChars("abc", 0), "");
    EXPECT_EQ(leftChars("abc", 10), "abc");
}

TEST(TextCodec, FoldsTheLettersWindows1252HasInBothCases)
{
    EXPECT_EQ(foldCase("ABC ÄÖÜ ÀÉÞ ŠŒŽŸ"), "abc äöü àéþ šœžÿ");
    // Not letters with a pair in the code page: multiplication sign, sharp s, Cyrillic.
    EXPECT_EQ(foldCase("×ß÷Ж"), "×ß÷Ж");

    EXPECT_TRUE(equalsNoCase("SETTINGS", "settings"));
    EXPECT_TRUE(equalsNoCase("ÄPFEL", "äpfel"));
    EXPECT_TRUE(equalsNoCase("Ÿ", "ÿ"));
    // × is 0xD7 and ÷ is 0xF7, the same distance of 0x20 as between À and à, so folding by that
    // offset must leave them out.
    EXPECT_FALSE(equalsNoCase("×", "÷"));
    EXPECT_FALSE(equalsNoCase("ß", "SS"));
    EXPECT_FALSE(equalsNoCase("abc", "ab"));
    EXPECT_FALSE(equalsNoCase("ab", "abc"));
    EXPECT_TRUE(equalsNoCase("", ""));
}

TEST(TextCodec, AsciiCaseLeavesOtherCharactersAlone)
{
    EXPECT_EQ(asciiLower("HTTP://WWW.GOOGLE.DE/ÄÖ"), "http://www.google.de/ÄÖ");
    EXPECT_EQ(asciiUpper("[key]äö"), "[KEY]äö");
}

TEST(TextCodec, TrimsOnlyAtTheEnds)
{
    EXPECT_EQ(trimControl("\x01\t\r\n a \r\n b \x1F "), "a \r\n b");
    // Where char is signed these bytes are negative, and a plain comparison with the blank would
    // trim them.
    EXPECT_EQ(trimControl(" Ä\xC2\xA0"), "Ä\xC2\xA0"); // bytes above 127 are not control codes
    EXPECT_EQ(trimControl("\n\n"), "");

    EXPECT_EQ(trimBlanks(" \t a b \t "), "a b");
    // Only blanks and tabs go here, so the CR and the LF stop the trimming and shield the blanks
    // inside them.
    EXPECT_EQ(trimBlanks("\r a \n"), "\r a \n");
    EXPECT_EQ(trimBlanks("   "), "");
}

} // namespace
} // namespace ts::text
