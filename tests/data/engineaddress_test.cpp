#include "catalogue/cataloguefile.h"
#include "common/settingsfile.h"
#include "quicksearch/searchurl.h"
#include "shippedfiles.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// The marked text of the check: a letter outside ASCII, a blank, digits and a plus sign.
const std::string kText = "\xC3\x84pfel 1+1";

// What the popup opens for a text that is no address: nothing, and the user is told why.
const std::string kRefused = "(refused)";

// Each site's own search address for that text, as its search form or documented search address sends it: the
// query parameter carries the text as UTF-8 (or ISO 8859-1 where the site is told so), blank as "+".
// Digits come percent-coded, which every server reads as the digits themselves.
const std::map<std::string, std::string> kExpectedAddresses{
    {"Google", "https://www.google.com/search?q=%C3%84pfel+%31%2B%31"},
    {"Bing", "https://www.bing.com/search?q=%C3%84pfel+%31%2B%31"},
    {"Yahoo", "https://search.yahoo.com/search?p=%C3%84pfel+%31%2B%31&ei=UTF-8"},
    {"DuckDuckGo", "https://duckduckgo.com/?q=%C3%84pfel+%31%2B%31"},
    {"Wikipedia DE", "https://de.wikipedia.org/w/index.php?search=%C3%84pfel+%31%2B%31"},
    {"Wikipedia EN", "https://en.wikipedia.org/w/index.php?search=%C3%84pfel+%31%2B%31"},
    {"dict.cc", "https://www.dict.cc/?s=%C3%84pfel+%31%2B%31"},
    {"Google Translate", "https://translate.google.com/?sl=auto&tl=en&text=%C3%84pfel+%31%2B%31&op=translate"},
    {"OpenStreetMap", "https://www.openstreetmap.org/search?query=%C3%84pfel+%31%2B%31"},
    {"YouTube", "https://www.youtube.com/results?search_query=%C3%84pfel+%31%2B%31"},
    {"Amazon.de", "https://www.amazon.de/s?k=%C3%84pfel+%31%2B%31"},
    {"eBay.de", "https://www.ebay.de/sch/i.html?_nkw=%C3%84pfel+%31%2B%31"},
    {"GitHub", "https://github.com/search?q=%C3%84pfel+%31%2B%31&type=repositories"},
    {"Stack Overflow", "https://stackoverflow.com/search?q=%C3%84pfel+%31%2B%31"},
    {"Google Images", "https://www.google.com/search?tbm=isch&q=%C3%84pfel+%31%2B%31"},
    {"Ecosia", "https://www.ecosia.org/search?q=%C3%84pfel+%31%2B%31"},
    // The bare marker opens the marked text itself, and only when it is an address: this text is none.
    {"Open as address", kRefused},
};

// The address a click on the engine's icon opens, options panel untouched.
std::string popupAddress(const ts::SearchEngine& engine)
{
    const std::string url = engine.url.value_or("ERROR");
    if (ts::search::isDirectAddressTemplate(url)) {
        return ts::search::makeDirectAddress(kText).value_or(kRefused);
    }
    const ts::search::SearchOptions noOptions;
    return ts::search::buildSearchUrl(url, engine.coding.value_or("ERROR"), kText, &noOptions);
}

// A coding that has no byte for a character turns it into "?": every shipped engine's site takes UTF-8, so no
// shipped engine may lose a character of any script.
TEST(ShippedEngineAddresses, KeepEveryCharacter)
{
    const std::string text = "\xC3\x84pfel \xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC"; // Äpfel 日本 €
    const ts::search::SearchOptions noOptions;
    for (const ts::SearchEngine& engine : ts::test::shippedCatalogue()) {
        const std::string url = engine.url.value_or("ERROR");
        if (ts::search::isDirectAddressTemplate(url)) {
            continue;
        }
        const std::string address = ts::search::buildSearchUrl(url, engine.coding.value_or("ERROR"), text, &noOptions);
        EXPECT_NE(address.find("%E6%97%A5%E6%9C%AC+%E2%82%AC"), std::string::npos) << engine.title << ": " << address;
    }
}

TEST(ShippedEngineAddresses, AreTheFormEachSiteExpects)
{
    const auto engines = ts::test::shippedCatalogue();
    EXPECT_EQ(engines.size(), kExpectedAddresses.size()) << "every shipped engine needs its row here";
    for (const ts::SearchEngine& engine : engines) {
        const auto expected = kExpectedAddresses.find(engine.title);
        ASSERT_NE(expected, kExpectedAddresses.end()) << "no expected address for " << engine.title;
        EXPECT_EQ(popupAddress(engine), expected->second) << engine.title;
    }
}

TEST(ShippedEngineAddresses, StandardSearchGivesTheSameAddressAsThePopup)
{
    const ts::SettingsFile settings(ts::test::kProgramFolder);
    const std::string standard =
        ts::search::buildSearchUrl(settings.standardUrl(), settings.standardCoding(), kText, nullptr);
    EXPECT_EQ(standard, kExpectedAddresses.at(settings.standardTitle()));
}

} // namespace
