// Which engines a text typed into the popup names: the start of any word, whatever the case and accents.
#include "quicksearch/enginefilter.h"

#include <gtest/gtest.h>

namespace {

using ts::quicksearch::EngineFilter;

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
        const EngineFilter filter({QString::fromUtf8(c.title)});
        EXPECT_EQ(filter.matches(QString::fromUtf8(c.typed)).at(0), c.named) << c.title << " / " << c.typed;
    }
}

TEST(EngineFilter, OneFlagPerEngineInTheOrderGiven)
{
    const EngineFilter filter(
        {QStringLiteral("Google"), QStringLiteral("Wikipedia"), QStringLiteral("Wiktionary"), QStringLiteral("Bing")});
    EXPECT_EQ(filter.matches(QStringLiteral("wi")), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(filter.matches(QStringLiteral("wikt")), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(filter.matches(QString()), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(EngineFilter().matches(QStringLiteral("x")).empty());
}

} // namespace
