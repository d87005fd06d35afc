/*
 * Follows an update check from the download page to the decision whether a newer version is
 * offered. The first tests pass page texts straight in, covering how the version is found between
 * two markers and how it is weighed against the running one. The last one fetches the page from a
 * local server, and a failed fetch enters the check as an empty optional.
 */
#include "localhttpserver.h"
#include "version/compareversions.h"
#include "version/updatecheck.h"
#include "web/pagetext.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace ts {
namespace {

// Puts the text between both markers of a small page, with other markup around them.
std::string page(const std::string& between)
{
    return "<html><body><h1>Download</h1>\n<!-- VERSION BEGIN -->" + between + "<!-- VERSION END -->\n</body></html>";
}

TEST(UpdateCheckTest, OfferedVersionIsTheTrimmedTextBetweenTheMarkers)
{
    const std::pair<std::string, std::string> cases[] = {
        {page("1.4.3"), "1.4.3"},
        {page(" \r\n\t1.4.3 \r\n"), "1.4.3"},
        {page(""), ""},
        {"<!-- VERSION BEGIN -->1.4.3", ""},
        {"<!-- VERSION END --><!-- VERSION BEGIN -->1.4.3<!-- VERSION END -->", "1.4.3"},
        {page("1.4.3") + page("9.9"), "1.4.3"},
        // Without a begin marker the text from the page's 22nd character on counts.
        {"123456789012345678901 2.0 <!-- VERSION END -->", "2.0"},
        {"12345678901234567890 2.0 <!-- VERSION END -->", "2.0"},
        {"12345678901234567890AB<!-- VERSION END -->", "B"},
        {"short", ""},
        {"", ""},
    };
    // The begin marker is 22 characters long, and without it reading starts at index 21. In the
    // row ending in AB, the A stands at index 20 and is skipped, so only B is left. A page shorter
    // than that, or one without an end marker, offers nothing.
    for (const auto& [text, offered] : cases) {
        EXPECT_EQ(offeredVersion(text), offered) << text;
    }
}

TEST(UpdateCheckTest, GoUpdateOnlyForANewerVersion)
{
    struct Case {
        const char* running;
        std::string page;
        std::string offered;
        bool newer;
    };
    // A text that does not start with a number, such as v1.4.3, is still reported as offered but
    // never counts as newer. The same holds when the running version is unreadable, even against
    // 9.0.
    const Case cases[] = {
        {"1.4.2.237", page("1.4.3"), "1.4.3", true},         {"1.4.2.237", page("1.4.2.237"), "1.4.2.237", false},
        {"1.5.0.0", page("1.4.9.9"), "1.4.9.9", false},      {"1.4.2.237 beta", page("1.4.2.237"), "1.4.2.237", false},
        {"1.4.2.237 beta", page("1.4.3"), "1.4.3", true},    {"1.4.2.237", page("v1.4.3"), "v1.4.3", false},
        {"1.4.2.237", page("\n  1.4.3\r\n"), "1.4.3", true}, {"1.4.2.237", "<!-- VERSION BEGIN -->1.4.3", "", false},
        {"NoVersionInfo", page("9.0"), "9.0", false},
    };
    for (const Case& c : cases) {
        const auto result = evaluateUpdateCheck(c.page, c.running);
        // fetched says only that a page came; it is true even where no version was found in it.
        EXPECT_TRUE(result.fetched);
        EXPECT_EQ(result.offered, c.offered) << c.running << " / " << c.page;
        EXPECT_EQ(result.newerOffered, c.newer) << c.running << " / " << c.page;
    }
    EXPECT_FALSE(evaluateUpdateCheck(std::nullopt, "1.0").fetched);
}

// Turns an answer into what evaluateUpdateCheck() takes. A page that came but is empty stays an
// empty string, which differs from no page at all.
std::optional<std::string> fetch(const QString& url)
{
    const HttpText answer = HttpGetText(url);
    return answer.connected ? std::optional<std::string>(answer.text.toStdString()) : std::nullopt;
}

TEST(UpdateCheckTest, DownloadPageFromALocalServer)
{
    test::LocalHttpServer server;
    const std::string base = server.url("/site/").toStdString();
    // The file name is simply added, as the base already ends in a slash.
    EXPECT_EQ(downloadPageUrl(base), base + "download.html");
    server.setPage("/site/download.html", {200, "text/html", QByteArray::fromStdString(page("\r\n 1.4.3 \r\n"))});

    auto result = evaluateUpdateCheck(fetch(QString::fromStdString(downloadPageUrl(base))), "1.4.2.237");
    EXPECT_TRUE(result.fetched);
    EXPECT_EQ(result.offered, "1.4.3");
    EXPECT_TRUE(result.newerOffered);

    // An error page offers nothing, whatever it holds.
    server.setPage("/site/download.html", {500, "text/html", QByteArray::fromStdString(page("9.9"))});
    result = evaluateUpdateCheck(fetch(QString::fromStdString(downloadPageUrl(base))), "1.4.2.237");
    EXPECT_FALSE(result.fetched);
    EXPECT_FALSE(result.newerOffered);

    // No answer at all must end like the error page: not fetched, and nothing newer.
    result = evaluateUpdateCheck(fetch(test::LocalHttpServer::unreachableUrl()), "1.4.2.237");
    EXPECT_FALSE(result.fetched);
    EXPECT_FALSE(result.newerOffered);
}

} // namespace
} // namespace ts
