#include "catalogue/enginekeywords.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ts {
namespace {

SearchEngine engine(std::string title, std::vector<std::string> keywords, bool enabled = true)
{
    SearchEngine made;
    made.title = std::move(title);
    made.enabled = enabled;
    made.keywords = std::move(keywords);
    return made;
}

const std::vector<SearchEngine>& catalogue()
{
    static const std::vector<SearchEngine> engines{
        engine("Google", {}),         engine("Wikipedia (de)", {"w", "wiki"}),
        engine("Wörterbuch", {"wö"}), engine("Old", {"o"}, false),
        engine("Wiki again", {"W"}),
    };
    return engines;
}

TEST(EngineKeywords, ParseSplitsOnBlanksAndCommasAndDropsRepeats)
{
    struct Case {
        const char* text;
        std::vector<std::string> keywords;
    };
    const std::vector<Case> cases{
        {"", {}},
        {" , \t", {}},
        {"w", {"w"}},
        {"w wiki", {"w", "wiki"}},
        {" w,wiki ,\tgo ", {"w", "wiki", "go"}},
        {"w W wiki", {"w", "wiki"}},
        {"wö WÖ", {"wö"}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(keywords::parse(each.text), each.keywords) << each.text;
    }
    EXPECT_EQ(keywords::join({"w", "wiki"}), "w wiki");
    EXPECT_EQ(keywords::parse(keywords::join({"a", "b", "c"})), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(EngineKeywords, SplitFindsTheEngineOfALeadingKeywordFollowedByABlank)
{
    struct Case {
        const char* text;
        std::optional<std::size_t> engine;
        const char* rest;
    };
    const std::vector<Case> cases{
        {"w Kaffee", 1, "Kaffee"},                  // "Wiki again" holds "W" too: the first in catalogue order wins
        {"W Kaffee", 1, "Kaffee"},                  // letter case does not count
        {"wiki  Kaffee Bohne ", 1, "Kaffee Bohne"}, // blanks between and after go, those inside stay
        {"  w\tKaffee", 1, "Kaffee"},
        {"WÖ Kaffee", 2, "Kaffee"},
        {"Kaffee", std::nullopt, ""}, // no keyword: the standard engine
        {"w", std::nullopt, ""},      // a keyword alone is the search text
        {"w   ", std::nullopt, ""},
        {"wk Kaffee", std::nullopt, ""}, // only whole keywords
        {"wikipedia Kaffee", std::nullopt, ""},
        {"o Kaffee", std::nullopt, ""},  // a switched-off engine is not in the popup
        {"Kaffee w", std::nullopt, ""},  // only at the start
        {"w\nKaffee", std::nullopt, ""}, // a line break is no blank
    };
    for (const Case& each : cases) {
        const auto found = keywords::split(each.text, catalogue());
        ASSERT_EQ(found.has_value(), each.engine.has_value()) << each.text;
        if (found) {
            EXPECT_EQ(found->engine, *each.engine) << each.text;
            EXPECT_EQ(found->text, each.rest) << each.text;
        }
    }
}

TEST(EngineKeywords, TakenKeywordsNameTheOtherEngineButNotTheOneUnderEdit)
{
    const auto taken = keywords::firstTaken({"x", "WIKI"}, "Google", catalogue());
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->keyword, "WIKI");
    EXPECT_EQ(taken->title, "Wikipedia (de)");
    EXPECT_FALSE(keywords::firstTaken({"wiki"}, "wikipedia (DE)", catalogue()).has_value());
    // Switched off, an engine still holds its keyword: switched on again, it would clash.
    EXPECT_EQ(keywords::firstTaken({"o"}, "New", catalogue())->title, "Old");
    EXPECT_EQ(keywords::freeOnes({"g", "w", "o", "go"}, "New", catalogue()), (std::vector<std::string>{"g", "go"}));
}

} // namespace
} // namespace ts
