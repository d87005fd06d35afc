/*
 * Checks plain text replacement and, built on the same idea, the exchange of CR LF for the two
 * tildes that stand for it in stored text.
 */
#include "common/textreplace.h"

#include <gtest/gtest.h>

namespace ts::text {
namespace {

TEST(ReplaceAll, LeftToRightWithoutOverlap)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    // After a match the search goes on behind it: "~~~" matches at 0, and the one tilde left is
    // copied. "aaaa" matches at 0 and 2 and gives "aa", which is not reduced further.
    const Case cases[] = {
        {"", "a", "b", ""},
        {"abc", "x", "y", "abc"},
        {"a~~b~~c", "~~", "\r\n", "a\r\nb\r\nc"},
        {"~~~", "~~", "+", "+~"},
        {"aaaa", "aa", "a", "aa"},
        {"{searchTerms}&q={searchTerms}", "{searchTerms}", "[KEY]", "[KEY]&q=[KEY]"},
        // A replacement that holds the searched text is not searched again.
        {"ab", "a", "aa", "aab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replaceAll(c.text, c.from, c.to), c.expected) << c.text;
    }
}

TEST(LineBreaks, StoredAsTwoTildesShownAsCrLf)
{
    EXPECT_EQ(decodeLineBreaks("eins~~zwei~~"), "eins\r\nzwei\r\n");
    EXPECT_EQ(decodeLineBreaks("eins\nzwei"), "eins\nzwei") << "a bare LF is no stored line break";
    EXPECT_EQ(encodeLineBreaks("eins\r\nzwei"), "eins~~zwei");
    EXPECT_EQ(encodeLineBreaks("eins\nzwei\r"), "eins\nzwei\r");
    // The way back holds only for text without "~~" of its own.
    EXPECT_EQ(decodeLineBreaks(encodeLineBreaks("a\r\n\r\nb")), "a\r\n\r\nb");
}

} // namespace
} // namespace ts::text
