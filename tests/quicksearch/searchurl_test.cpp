/*
 * Pins down how a marked text becomes a search address. trimSearchText and limitSearchText clean
 * and shorten the text; buildSearchUrl applies the engine family's operators, codes the result and
 * puts it in place of [KEY], and a null options pointer leaves out the operators. encodeSearchText
 * picks the coding by its exact name, while percentEncode works on plain bytes. The remaining
 * tests cover the functions that accept or refuse addresses and templates. The tests share nothing
 * but constant templates and small helpers, so their order does not matter.
 */
#include "quicksearch/searchurl.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace ts::search {
namespace {

// The text is UTF-8, and the coding is the engine's setting exactly as it would be passed on,
// stray blanks included.
struct CodingCase {
    std::string text;
    std::string coding;
    std::string expected;
};

TEST(PercentCoding, IsoCodingTable)
{
    // Digits are coded although letters are not: "foo {frsh=70}" keeps "foo", its blank becomes
    // "+", the brace %7B, and 70 becomes %37%30. That text is what MSN operator 3 makes of "foo".
    const CodingCase cases[] = {
        {"abc 123", "ISO 8859-1", "abc+%31%32%33"},
        {"*-.@_", "ISO 8859-1", "*-.@_"},
        {"a~b", "ISO 8859-1", "a%7Eb"},
        {"x+y", "ISO 8859-1", "x%2By"},
        {"Äpfel", "ISO 8859-1", "%C4pfel"},
        {"foo {frsh=70}", "ISO 8859-1", "foo+%7Bfrsh%3D%37%30%7D"},
        {"a/b:c%d&e?f\"g", "ISO 8859-1", "a%2Fb%3Ac%25d%26e%3Ff%22g"},
        {"a\r\nb", "ISO 8859-1", "a%0D%0Ab"},
        {"ÿ", "ISO 8859-1", "%FF"},
        {"€", "ISO 8859-1", "%80"}, // in Windows-1252 as byte 0x80
        {"Ж", "ISO 8859-1", "%3F"}, // has no Windows-1252 byte: the conversion's "?"
        {"aЖ€b", "ISO 8859-1", "a%3F%80b"},
        {"", "ISO 8859-1", ""},
        {"Äpfel", "UTF-8", "%C3%84pfel"},
        {"Ж", "UTF-8", "%D0%96"},
        {"€ 1", "UTF-8", "%E2%82%AC+%31"},
    };
    for (const CodingCase& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.coding);
        EXPECT_EQ(encodeSearchText(c.text, c.coding), c.expected);
    }
}

// Runs through all 256 values, so a change to the kept characters shows up at the exact byte. For
// example, 65 stays "A", 32 becomes "+" and 49, the digit 1, becomes "%31".
TEST(PercentCoding, EveryByteIsKeptPlusOrTwoUpperCaseHexDigits)
{
    const std::string kept = "*-.@_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (int value = 0; value < 256; ++value) {
        // From 128 on the cast gives a negative number where char is signed, so percentEncode has
        // to read the byte as unsigned to reach %80 to %FF.
        const std::string byte(1, static_cast<char>(value));
        SCOPED_TRACE(value);
        // Room for the percent sign, two digits and the terminating zero; values up to 255 need no
        // more.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", value);
        const std::string expected = kept.find(byte) != std::string::npos ? byte : value == ' ' ? "+" : hex;
        EXPECT_EQ(percentEncode(byte), expected);
    }
}

TEST(PercentCoding, CodesEmbeddedZeroBytes)
{
    // The explicit length keeps the zero byte and the "b" in the string; built from the literal
    // alone, it would end after "a".
    EXPECT_EQ(percentEncode(std::string("a\0b", 3)), "a%00b");
}

TEST(EncodeSearchText, CodingValuesAreComparedExactly)
{
    const std::string text = "Ä b [KEY]";
    const std::string iso = "%C4+b+%5BKEY%5D";
    const std::string utf8 = "%C3%84+b+%5BKEY%5D";
    // The text holds an umlaut, a blank and brackets, so each outcome can be told apart:
    // Windows-1252 bytes, UTF-8 bytes, or the text untouched. "ERROR" and a blank setting count as
    // ISO 8859-1, whereas an unknown name switches off both the character conversion and the
    // percent coding.
    const CodingCase cases[] = {
        {text, "ISO 8859-1", iso},
        {text, "ERROR", iso},
        {text, "", iso},
        {text, "   ", iso},
        {text, "\t\r\n ", iso},
        {text, "UTF-8", utf8},
        // Only the emptiness test trims; every other value must match byte for byte, case included.
        {text, "utf-8", text},
        {text, " UTF-8", text},
        {text, "UTF-8 ", text},
        {text, "UTF8", text},
        {text, " ISO 8859-1", text},
        {text, "iso 8859-1", text},
        {text, "error", text},
        {text, "Ohne", text},
        {text, "None", text},
    };
    for (const CodingCase& c : cases) {
        SCOPED_TRACE("coding \"" + c.coding + "\"");
        EXPECT_EQ(encodeSearchText(c.text, c.coding), c.expected);
    }
}

// A row pairs an operator's index with what it must make of the text "foo".
struct OperatorCase {
    int index;
    std::string expected;
};

// The other families and the quoting stay at their defaults, which add nothing, so a result comes
// from this one index. The two helpers below work the same way.
SearchOptions googleOption(int index)
{
    SearchOptions options;
    options.googleOperator = index;
    return options;
}

SearchOptions msnOption(int index)
{
    SearchOptions options;
    options.msnOperator = index;
    return options;
}

SearchOptions yahooOption(int index)
{
    SearchOptions options;
    options.yahooOperator = index;
    return options;
}

// Three templates contain the word of exactly one family and kOther contains none, which lets the
// operator tests show that an index has no effect on a foreign engine.
const std::string kGoogle = "http://www.google.de/search?q=[KEY]";
const std::string kMsn = "http://search.msn.com/results.aspx?q=[KEY]";
const std::string kYahoo = "http://search.yahoo.com/search?p=[KEY]";
const std::string kOther = "http://www.example.com/find?q=[KEY]";

TEST(ApplySearchOptions, GoogleOperators)
{
    // Indexes 1 to 12 change the text. 13 and -1 lie outside the table and must leave it alone,
    // just as 0 does.
    const OperatorCase cases[] = {
        {0, "foo"},          {1, "cache:foo"},  {2, "allintitle:foo"}, {3, "+foo"},      {4, "\"foo\""},
        {5, "inanchor:foo"}, {6, "intext:foo"}, {7, "intitle:foo"},    {8, "inurl:foo"}, {9, "info:foo"},
        {10, "related:foo"}, {11, "site:foo"},  {12, "link:foo"},      {13, "foo"},      {-1, "foo"},
    };
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(applySearchOptions("foo", kGoogle, googleOption(c.index)), c.expected);
        EXPECT_EQ(applySearchOptions("foo", kOther, googleOption(c.index)), "foo");
        EXPECT_EQ(applySearchOptions("foo", kMsn, googleOption(c.index)), "foo");
    }
}

TEST(ApplySearchOptions, MsnOperators)
{
    // Operators 3 to 5 append their term after a blank, while the others go in front or wrap the
    // text. Number 1 puts a blank after the plus sign, unlike Google's number 3.
    const OperatorCase cases[] = {
        {0, "foo"},           {1, "+ foo"},           {2, "\"foo\""},  {3, "foo {frsh=70}"}, {4, "foo {mtch=70}"},
        {5, "foo {popl=83}"}, {6, "link:foo"},        {7, "site:foo"}, {8, "inanchor:foo"},  {9, "intitle:foo"},
        {10, "inbody:foo"},   {11, "linkdomain:foo"}, {12, "foo"},
    };
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(applySearchOptions("foo", kMsn, msnOption(c.index)), c.expected);
        EXPECT_EQ(applySearchOptions("foo", kOther, msnOption(c.index)), "foo");
        EXPECT_EQ(applySearchOptions("foo", kYahoo, msnOption(c.index)), "foo");
    }
}

TEST(ApplySearchOptions, YahooOperators)
{
    // The numbering belongs to the family: "link:" is 3 here, 6 for MSN and 12 for Google. An
    // index must therefore not be carried over from one family to another.
    const OperatorCase cases[] = {
        {0, "foo"},      {1, "intitle:foo"}, {2, "inurl:foo"}, {3, "link:foo"}, {4, "linkdomain:foo"},
        {5, "site:foo"}, {6, "\"foo\""},     {7, "foo"},
    };
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(applySearchOptions("foo", kYahoo, yahooOption(c.index)), c.expected);
        EXPECT_EQ(applySearchOptions("foo", kOther, yahooOption(c.index)), "foo");
        EXPECT_EQ(applySearchOptions("foo", kGoogle, yahooOption(c.index)), "foo");
    }
}

TEST(ApplySearchOptions, FamilyWordMatchesInAnyCaseAnywhereInTheTemplate)
{
    // The last template has the word in a query parameter and not in the host, and it still
    // counts: the whole template is searched, not just the site's name.
    const std::string templates[] = {
        "http://www.Google.com/search?q=[KEY]",
        "HTTP://WWW.GOOGLE.COM/SEARCH?Q=[KEY]",
        "http://gOoGlE.example/[KEY]",
        "http://example.com/find?via=google&q=[KEY]",
    };
    for (const std::string& urlTemplate : templates) {
        SCOPED_TRACE(urlTemplate);
        EXPECT_EQ(applySearchOptions("foo", urlTemplate, googleOption(2)), "allintitle:foo");
    }
    EXPECT_EQ(applySearchOptions("foo", "http://www.MSN.com/?q=[KEY]", msnOption(3)), "foo {frsh=70}");
    EXPECT_EQ(applySearchOptions("foo", "http://Search.YaHoo.com/?p=[KEY]", yahooOption(1)), "intitle:foo");
}

TEST(ApplySearchOptions, FamiliesApplyInOrderThenQuoting)
{
    // Holds all three family words, so the operators of all three apply to one text and their
    // order becomes visible.
    const std::string both = "http://google.msn.yahoo.example/[KEY]";
    SearchOptions options;
    // Google's step gives "foo" in quotes, then MSN puts "+ " before the opening quote. The other
    // way round, the plus sign would end up inside the quotes.
    options.googleOperator = 4; // wrap
    options.msnOperator = 1;    // "+ " in front of the wrapped text
    EXPECT_EQ(applySearchOptions("foo", both, options), "+ \"foo\"");

    options = SearchOptions{};
    options.msnOperator = 3;
    options.yahooOperator = 6; // wraps what msn appended
    EXPECT_EQ(applySearchOptions("foo", both, options), "\"foo {frsh=70}\"");

    // Step by step: "cache:foo", then "cache:foo {frsh=70}", then "site:cache:foo {frsh=70}", and
    // the quotes go around the whole at the end.
    options = SearchOptions{};
    options.googleOperator = 1;
    options.msnOperator = 3;
    options.yahooOperator = 5;
    options.quoteText = true;
    EXPECT_EQ(applySearchOptions("foo", both, options), "\"site:cache:foo {frsh=70}\"");
}

TEST(ApplySearchOptions, QuoteTextWrapsForEveryEngineAndWrapsTwiceAfterAnOperator)
{
    SearchOptions quote;
    quote.quoteText = true;
    EXPECT_EQ(applySearchOptions("foo bar", kOther, quote), "\"foo bar\"");

    // Google's operator 4 already wraps the text. quoteText does not look for existing quotes and
    // adds a second pair.
    SearchOptions both = googleOption(4);
    both.quoteText = true;
    EXPECT_EQ(applySearchOptions("foo", kGoogle, both), "\"\"foo\"\"");
}

TEST(BuildSearchUrl, ReplacesEveryMarkerWithTheCodedText)
{
    // The text is coded as a whole and then inserted at both places: "Ä b" becomes "%C4+b" in the
    // path as well as in the query.
    EXPECT_EQ(buildSearchUrl("http://x.example/[KEY]/?q=[KEY]", "ISO 8859-1", "Ä b", nullptr),
              "http://x.example/%C4+b/?q=%C4+b");
    EXPECT_EQ(buildSearchUrl("[KEY][KEY]", "UTF-8", "Ä", nullptr), "%C3%84%C3%84");
}

// The marker is matched with its case here, whereas isDirectAddressTemplate accepts "[key]" too.
// An unfinished marker such as "[KEY" is ordinary text.
TEST(BuildSearchUrl, TemplatesWithoutAnUpperCaseMarkerComeBackUnchanged)
{
    const std::string templates[] = {
        "http://x.example/?q=[key]", "http://x.example/?q=[Key]", "http://x.example/?q=[KEY", "http://x.example/", "",
    };
    for (const std::string& urlTemplate : templates) {
        SCOPED_TRACE(urlTemplate);
        EXPECT_EQ(buildSearchUrl(urlTemplate, "ISO 8859-1", "foo", nullptr), urlTemplate);
    }
}

TEST(BuildSearchUrl, InsertedTextIsNotSearchedAgain)
{
    // Codings that leave the text alone are needed for this check, because a real one would turn
    // "[" into %5B and hide a second search. Going on behind the inserted text also makes sure the
    // replacement ends when the text itself contains [KEY].
    EXPECT_EQ(buildSearchUrl("a=[KEY]&b=[KEY]", "Ohne", "x[KEY]y", nullptr), "a=x[KEY]y&b=x[KEY]y");
    // The inserted "[KE" and the template's "Y]" form a marker only after the replacement.
    EXPECT_EQ(buildSearchUrl("[KEY]Y]", "None", "[KE", nullptr), "[KEY]");
}

TEST(BuildSearchUrl, OptionsAreAppliedBeforeCoding)
{
    // Two pairs of quotes are added first and coded afterwards, hence %22%22 at either end. In the
    // opposite order they would stand uncoded in the address.
    SearchOptions options = googleOption(4);
    options.quoteText = true;
    EXPECT_EQ(buildSearchUrl(kGoogle, "ISO 8859-1", "foo bar", &options),
              "http://www.google.de/search?q=%22%22foo+bar%22%22");

    // With "None" the colon of "site:" stays readable; ISO 8859-1 would make it %3A.
    const SearchOptions site = googleOption(11);
    EXPECT_EQ(buildSearchUrl(kGoogle, "None", "a.example", &site), "http://www.google.de/search?q=site:a.example");
}

TEST(BuildSearchUrl, StandardSearchTakesNoOptionsAndNoDirectAddress)
{
    EXPECT_EQ(buildSearchUrl(kGoogle, "ERROR", "foo", nullptr), "http://www.google.de/search?q=foo");
    // A bare marker as the standard engine's template gets just the coded text.
    EXPECT_EQ(buildSearchUrl("[KEY]", "ERROR", "www.example.com", nullptr), "www.example.com");
    EXPECT_EQ(buildSearchUrl("[KEY]", "ERROR", "a b/c", nullptr), "a+b%2Fc");
}

// The marked text comes from anybody: only web and mail addresses reach the opener, and a host name without a
// scheme is taken the way a browser's address bar takes it.
TEST(MakeDirectAddress, OpensWebAndMailAddressesAndHostNamesOnly)
{
    const std::optional<std::string> refused;
    const struct {
        std::string text;
        std::optional<std::string> expected;
    } cases[] = {
        {"https://example.com/a b?q=x y", "https://example.com/a b?q=x y"},
        {"HTTP://EXAMPLE.COM", "HTTP://EXAMPLE.COM"},
        {"ftp://files.example/x\r\ny", "ftp://files.example/x\r\ny"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"www.example.com", "https://www.example.com"},
        {"www.example.com/a b", "https://www.example.com/a b"},
        {"example.org.", "https://example.org."},
        {"localhost:8080/status", "https://localhost:8080/status"},
        {"example.org:443?q=1", "https://example.org:443?q=1"},
        {"192.168.1.1/admin", "https://192.168.1.1/admin"},
        {"Äpfel.example/ü?x=1&y=2", "https://Äpfel.example/ü?x=1&y=2"},
        {"xn--pfel-koa.example#top", "https://xn--pfel-koa.example#top"},
        {"file:///etc/passwd", refused},
        {"FILE:/etc/passwd", refused},
        {"smb://server/share", refused},
        {"javascript:alert(1)", refused},
        {"data:text/html,<script>x</script>", refused},
        {"ms-settings:display", refused},
        {"/usr/bin/xterm", refused},
        {"~/secret.txt", refused},
        {"--manual", refused},
        {"-x.example", refused},
        {"Äpfel 1+1", refused},
        {"word", refused},
        {"1.5", refused},
        {"1.2.3", refused},
        {"example..org", refused},
        {"example.org:http", refused},
        {"example.org:123456", refused},
        {"user@example.org", refused},
        {"see http://example.com", refused},
        {"line one\r\nline two", refused},
        {"example.org\nfile:///etc/passwd", refused},
        {"", refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(makeDirectAddress(c.text), c.expected);
    }
}

// What an engine's address may be to go to the browser without a question.
TEST(IsWebAddress, OnlyHttpAndHttpsWithAHost)
{
    const struct {
        std::string address;
        bool expected;
    } cases[] = {
        {"https://www.google.com/search?q=word", true},
        {"HTTP://example.org", true},
        {"https://example.org:8443/", true},
        {"file:///etc/passwd?q=word", false},
        {"ftp://example.org/word", false},
        {"mailto:someone@example.org", false},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"\\\\server\\share\\x.exe", false},
        {"/usr/bin/xterm", false},
        {"https:word", false},
        {"https:///word", false},
        {"https://example.org/\r\nword", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.address + "\"");
        EXPECT_EQ(isWebAddress(c.address), c.expected);
    }
}

// What a plugin package may carry: the sender chooses the site, the search text only the query.
TEST(IsWebSearchTemplate, OnlyHttpAndHttpsWithAHostAndTheMarker)
{
    // The marker has to be upper case, since buildSearchUrl would leave "[key]" standing. It may
    // not be part of the host, where the search text would choose the site. A leading blank or a
    // control character at the end also refuses the template, as nothing is trimmed here.
    const struct {
        std::string urlTemplate;
        bool expected;
    } cases[] = {
        {"https://www.google.com/search?q=[KEY]", true},
        {"HTTP://example.org/?q=[KEY]&x=[KEY]", true},
        {"https://example.org:8443/find?q=[KEY]", true},
        {"https://example.org/find?q=[key]", false},
        {"https://example.org/", false},
        {"[KEY]", false},
        {"[key]", false},
        {"file:///etc/passwd?[KEY]", false},
        {"ftp://example.org/[KEY]", false},
        {"--manual [KEY]", false},
        {"/usr/bin/xterm [KEY]", false},
        {"ms-settings:[KEY]", false},
        {"javascript:alert('[KEY]')", false},
        {"https:[KEY]", false},
        {"https:///[KEY]", false},
        {"https://[KEY]/", false},
        {"https://[KEY].example.org/", false},
        {"https://example.org/?q=[KEY]\x1b", false},
        {"https://example.org/?q=[KEY]\x7f", false},
        {" https://example.org/?q=[KEY]", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.urlTemplate + "\"");
        EXPECT_EQ(isWebSearchTemplate(c.urlTemplate), c.expected);
    }
}

TEST(LimitSearchText, CutsLongTextsAtTheLimitWithoutSplittingACharacter)
{
    // Trimming alone does not count as a cut, so the flag stays false although two blanks are
    // gone.
    EXPECT_FALSE(limitSearchText(" short ").cut);
    EXPECT_EQ(limitSearchText(" short ").text, "short");
    // Exactly at the limit nothing is removed; the first character beyond it sets the flag.
    const std::string exact(kMaxSearchTextChars, 'a');
    EXPECT_EQ(limitSearchText(exact).text, exact);
    EXPECT_FALSE(limitSearchText(exact).cut);

    std::string umlauts;
    // The limit counts characters, not bytes. Each "ä" takes two bytes in UTF-8, so one character
    // too many means 2 * kMaxSearchTextChars + 2 bytes, of which 2 * kMaxSearchTextChars must
    // remain.
    for (std::size_t i = 0; i < kMaxSearchTextChars + 1; ++i) {
        umlauts += "\xC3\xA4";
    }
    const LimitedText cut = limitSearchText(umlauts);
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.text, umlauts.substr(0, 2 * kMaxSearchTextChars));

    // Blanks that end up last after the cut go as well, as they would from any search text.
    const LimitedText blanks = limitSearchText(std::string(kMaxSearchTextChars - 1, 'b') + "  tail");
    // The cut falls after the first of the two blanks. That blank is then trimmed, which leaves
    // one character less than the limit.
    EXPECT_TRUE(blanks.cut);
    EXPECT_EQ(blanks.text, std::string(kMaxSearchTextChars - 1, 'b'));

    // 300 KB from a marked page: far past what a program argument may hold.
    EXPECT_EQ(limitSearchText(std::string(300 * 1024, 'x')).text.size(), kMaxSearchTextChars);
}

TEST(IsDirectAddressTemplate, OnlyTheBareMarkerInAnyCase)
{
    // Case is ignored but nothing else is: a blank, a line feed or a second marker makes it an
    // ordinary template.
    const struct {
        std::string urlTemplate;
        bool expected;
    } cases[] = {
        {"[KEY]", true},    {"[key]", true},       {"[kEy]", true},         {" [KEY]", false}, {"[KEY] ", false},
        {"[KEY]\n", false}, {"[KEY][KEY]", false}, {"http://[KEY]", false}, {"", false},       {"KEY", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.urlTemplate + "\"");
        EXPECT_EQ(isDirectAddressTemplate(c.urlTemplate), c.expected);
    }
}

TEST(TrimSearchText, RemovesControlCodesAndBlanksAtBothEndsOnly)
{
    // Codes up to 32 go at both ends, while the line break between the words stays. The comparison
    // has to be unsigned, because bytes above 127 are negative in a signed char and would pass for
    // control codes.
    EXPECT_EQ(trimSearchText("\t\r\n \x01 foo \r\n bar \x1F\x20"), "foo \r\n bar");
    // Bytes of multi-byte characters lie above 127 and must survive at either end.
    EXPECT_EQ(trimSearchText(" Äpfel\xC2\xA0"), "Äpfel\xC2\xA0");
    // With nothing but blanks, the search from both ends must stop without running past the text.
    EXPECT_EQ(trimSearchText(" \t\n"), "");
    EXPECT_EQ(trimSearchText(""), "");
}

} // namespace
} // namespace ts::search
