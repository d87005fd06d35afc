// Which engines a text typed into the popup names: the start of any word, whatever the case and accents.
#include "quicksearch/enginefilter.h"
#include "quicksearch/typedfilter.h"

#include <gtest/gtest.h>

namespace {

using ts::quicksearch::EngineFilter;
using ts::quicksearch::TypedFilter;

// A match may start at any word and run on over the following ones with spaces and punctuation
// left out: "wikipediad" fits "Wikipedia (de)" and "web20" fits "Web 2.0". "pediade" fails because
// it starts inside a word.
TEST(EngineFilter, ATypedTextNamesTheTitlesWithAWordThatBeginsWithIt)
{
    struct Case {
        const char* title;
        const char* typed;
        bool named;
    };
    const Case cases[] = {
        {"Wikipedia (de)", "wi", true},
        {"Wikipedia (de)", "WIKI", true},
        {"Wikipedia (de)", "de", true},
        {"Wikipedia (de)", "pedia", false}, // inside a word
        {"Wikipedia (de)", "wikipedia de", true},
        {"Wikipedia (de)", "wikipediad", true}, // on into the next word
        {"Wikipedia (de)", "pediade", false},
        {"Web 2.0", "web20", true},
        {"Web 2.0", "web3", false},
        {"Wörterbuch", "wo", true},
        {"Wörterbuch", "wö", true},
        {"WÖRTERBUCH", "wor", true},
        {"Wörterbuch", "wa", false},
        {"Café Crème", "creme", true},
        {"Straße", "strasse", true},
        {"Straße", "straß", true},
        {"eBay.de", "de", true},
        {"eBay.de", "ebay", true},
        {"Leo Englisch-Deutsch", "deu", true},
        {"Web 2.0", "2", true},
        {"1und1", "1u", true},
        {"Ｆｕｌｌ width", "full", true}, // compatibility forms
        {"ﬁnd", "fi", true},              // a ligature
        {"Яндекс", "ян", true},
        {"", "a", false},
        {"Google", "", true},
    };
    for (const Case& c : cases) {
        // The filter holds a single title, so the answer for it is the flag at index 0. An empty
        // typed text names the title, as it rules nothing out.
        const EngineFilter filter({QString::fromUtf8(c.title)});
        EXPECT_EQ(filter.matches(QString::fromUtf8(c.typed)).at(0), c.named) << c.title << " / " << c.typed;
    }
}

// The flags line up with the titles by index, so a caller can use a position in the result as the
// engine's position. A filter without engines gives an empty vector, whatever is typed.
TEST(EngineFilter, OneFlagPerEngineInTheOrderGiven)
{
    const EngineFilter filter(
        {QStringLiteral("Google"), QStringLiteral("Wikipedia"), QStringLiteral("Wiktionary"), QStringLiteral("Bing")});
    EXPECT_EQ(filter.matches(QStringLiteral("wi")), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(filter.matches(QStringLiteral("wikt")), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(filter.matches(QString()), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(EngineFilter().matches(QStringLiteral("x")).empty());
}

// Keywords are words of their engine: a typed text names the engines with a keyword that begins with it, in any
// case and without accents, and a keyword spelt whole says which engine is meant.
TEST(EngineFilter, KeywordsNameTheirEnginesAndAWholeKeywordPicksOne)
{
    // The two lists run in parallel: keywords[i] belongs to titles[i], and an engine without
    // keywords still has its empty entry, as the last one here.
    const std::vector<QString> titles{QStringLiteral("Google"), QStringLiteral("Duden"), QStringLiteral("Wiktionary"),
                                      QStringLiteral("Wikipedia (de)"), QStringLiteral("Leo")};
    const std::vector<QStringList> keywords{{QStringLiteral("g")},
                                            {QStringLiteral("wört")},
                                            {QStringLiteral("wt")},
                                            {QStringLiteral("W"), QStringLiteral("wiki")},
                                            {}};
    const EngineFilter filter(titles, keywords);
    struct Case {
        const char* typed;
        std::vector<bool> named;
        std::optional<std::size_t> exact;
    };
    // For "w", Duden is named through its keyword "wört", Wiktionary and Wikipedia through their
    // titles as well, yet the exact result is 3 because only "W" is spelt whole. "wik" names two
    // engines but is no complete keyword, so it has no exact result. "wiki" drops Wiktionary,
    // whose title goes on with "t". The empty text names every engine and picks none.
    const Case cases[] = {
        {"g", {true, false, false, false, false}, 0},    {"G", {true, false, false, false, false}, 0},
        {"w", {false, true, true, true, false}, 3},     // "W" is Wikipedia's keyword, though Wiktionary comes first
        {"wo", {false, true, false, false, false}, {}}, // "wört" without its accent
        {"wort", {false, true, false, false, false}, 1}, {"WÖRT", {false, true, false, false, false}, 1},
        {"wik", {false, false, true, true, false}, {}},  {"wiki", {false, false, false, true, false}, 3},
        {"wt", {false, false, true, false, false}, 2},   {"le", {false, false, false, false, true}, {}},
        {"x", {false, false, false, false, false}, {}},  {"", {true, true, true, true, true}, {}},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(filter.matches(typed), c.named) << c.typed;
        EXPECT_EQ(filter.exactKeyword(typed), c.exact) << c.typed;
    }
    // Without a keyword list no engine can be picked exactly, even though "g" begins the title
    // "Google".
    EXPECT_FALSE(EngineFilter(titles).exactKeyword(QStringLiteral("g")).has_value());
}

// The text builds up across the calls, and the first lit index is worked out anew from it: "w" is
// the whole keyword of engine 1 and goes there, although engine 0 is lit too. "wi" is no keyword,
// so the first match, engine 0, takes over.
TEST(TypedFilter, AWholeKeywordTakesTheFocusBeforeEarlierMatches)
{
    TypedFilter filter;
    filter.setTitles({QStringLiteral("Wiktionary"), QStringLiteral("Wikipedia"), QStringLiteral("Google")},
                     {{}, {QStringLiteral("w")}, {}});
    EXPECT_EQ(filter.firstLit(), 0);
    filter.type(QStringLiteral("w"));
    EXPECT_EQ(filter.firstLit(), 1);
    EXPECT_TRUE(filter.isLit(0));
    filter.type(QStringLiteral("i"));
    EXPECT_EQ(filter.firstLit(), 0);
    // Back to "w", the whole keyword counts again and the focus returns to engine 1.
    filter.takeBackOne();
    EXPECT_EQ(filter.firstLit(), 1);
    // With no text left every engine is lit and none is picked, so the first one leads.
    filter.clear();
    EXPECT_EQ(filter.firstLit(), 0);
    // New titles without keywords replace the old keywords too: "w" now leads to index 0, the only
    // engine there is, and no longer to index 1.
    filter.setTitles({QStringLiteral("Wiktionary")});
    filter.type(QStringLiteral("w"));
    EXPECT_EQ(filter.firstLit(), 0);
}

} // namespace
