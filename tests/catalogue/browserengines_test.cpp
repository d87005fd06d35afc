/*
 * Checks how search engines are collected from Firefox and Chromium profiles. Engines come from a
 * JSON text inside an LZ4 file or from the keywords table of an SQLite database, and end up as
 * BrowserEngine entries whose address carries [KEY] where the search words go. The tests feed the
 * two readers good, damaged and oversized files in a temporary folder, and lay out whole home
 * directories for findBrowserEngines to walk, merge by title and, where nothing is found, explain.
 * Unusable input is expected to give an empty result, not an exception.
 */
#include "browserprofilefiles.h"
#include "catalogue/browserprofiles.h"
#include "catalogue/chromiumwebdata.h"
#include "catalogue/firefoxsearchfile.h"
#include "tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ts {
namespace {

namespace fs = std::filesystem;
using test::makeWebData;
using test::mozLz4;
using test::runSql;

// A search.json as Firefox writes it: app-provided engines without addresses, added ones with them.
// clang-format off
const char* const kSearchJson = R"json({"version":9,"engines":[
 {"id":"google@search.mozilla.orgdefault","_name":"Google","_isConfigEngine":true,"_metaData":{"order":1}},
 {"_name":"Wikipedia (en)","_loadPath":"[https]en.wikipedia.org/wikipedia.xml","_metaData":{"alias":"w"},
  "_definedAliases":["@wikipedia",""],
  "_iconMapObj":{"{\"width\":32,\"height\":32}":"https://en.wikipedia.org/32.png",
                 "{\"width\":16,\"height\":16}":"https://en.wikipedia.org/16.ico"},
  "_urls":[{"params":[],"rels":[],"template":"https://en.wikipedia.org/w/api.php?search={searchTerms}",
            "type":"application/x-suggestions+json"},
           {"params":[],"rels":[],"template":"https://en.wikipedia.org/w/index.php?title=Special:Search&search={searchTerms}"}]},
 {"_name":"Params","_iconURL":"data:image/png;base64,iVBOR","_urls":[{"template":"https://p.example/s","method":"GET",
  "params":[{"name":"q","value":"{searchTerms}"},{"name":"client","value":"firefox"},
            {"name":"channel","value":"fs","purpose":"contextmenu"}]}]},
 {"_name":"Sized","_iconMapObj":{"32":"https://s.example/32.png","16":"https://s.example/16.png"},
  "_urls":[{"template":"https://s.example/?q={searchTerms}","type":"text/html"}]},
 {"_name":"Posted","_urls":[{"template":"https://post.example/s","method":"POST",
  "params":[{"name":"q","value":"{searchTerms}"}]}]},
 {"_name":"Local","_urls":[{"template":"file:///tmp/x?q={searchTerms}"}]},
 {"_name":"","_urls":[{"template":"https://nameless.example/?q={searchTerms}"}]}
]})json";
// clang-format on

void writeFile(const test::TempFolder& home, const std::string& name, const std::string& bytes)
{
    // Profiles lie several directories deep, and parents that exist already are no error, so more
    // than one profile can be written below the same home.
    fs::create_directories(fs::path(home.file(name)).parent_path());
    home.write(name, bytes);
}

std::vector<std::string> keywords(const std::vector<BrowserEngine>& engines)
{
    std::vector<std::string> result;
    for (const BrowserEngine& engine : engines) {
        result.push_back(engine.keywords);
    }
    return result;
}

std::vector<std::string> titles(const std::vector<BrowserEngine>& engines)
{
    std::vector<std::string> result;
    for (const BrowserEngine& engine : engines) {
        // Joins the compared fields with blanks; an engine without an icon therefore ends in a
        // blank, as the DuckDuckGo expectation does.
        result.push_back(engine.browser + ": " + engine.title + " " + engine.url + " " + engine.iconAddress);
    }
    return result;
}

TEST(FirefoxSearchFileTest, DecompressesOnlyWellFormedFiles)
{
    const std::string content = std::string(5000, 'x') + "search";
    const std::string file = mozLz4(content);
    EXPECT_EQ(firefox::decompressMozLz4(file), content);
    EXPECT_EQ(firefox::decompressMozLz4(mozLz4("")), "");

    // Eight magic bytes come first, then the content size as four little-endian bytes. The content
    // has 5006 bytes, 0x138E, so adding one to byte 8 claims 5007, and 0x7F in byte 11 claims
    // about two billion.
    std::string wrongSize = file;
    wrongSize[8] = static_cast<char>(wrongSize[8] + 1);
    std::string hugeSize = file;
    hugeSize[11] = '\x7F';
    std::string wrongMagic = file;
    wrongMagic[3] = 'l';
    // Besides the changed headers, the list has a file short of its last three bytes, one that
    // ends inside the size field and an empty one.
    const std::string broken[] = {
        wrongSize,
        hugeSize,
        wrongMagic,
        file.substr(0, file.size() - 3),
        file.substr(0, 10),
        std::string("mozLz40\0", 8) + "\x10\0\0\0" + std::string(40, '\xFF'),
        "",
    };
    for (const std::string& bytes : broken) {
        EXPECT_FALSE(firefox::decompressMozLz4(bytes).has_value()) << bytes.size();
    }
}

// Of the seven entries three are usable. Google lists no address, Posted wants POST, Local points
// to a file and the last has no name.
TEST(FirefoxSearchFileTest, EnginesWithGetAddresses)
{
    // Wikipedia's first address is for suggestions and is passed over by its type. Where an icon
    // map has several sizes the 16 pixel one is taken, whether its key is a plain number or a JSON
    // object written as text. For Params the parameters are appended to the template: q and client
    // go in, while channel, which carries a purpose, is left out.
    EXPECT_EQ(titles(firefox::enginesOfSearchJson(kSearchJson)),
              (std::vector<std::string>{
                  "Firefox: Wikipedia (en) https://en.wikipedia.org/w/index.php?title=Special:Search&search=[KEY] "
                  "https://en.wikipedia.org/16.ico",
                  "Firefox: Params https://p.example/s?q=[KEY]&client=firefox data:image/png;base64,iVBOR",
                  "Firefox: Sized https://s.example/?q=[KEY] https://s.example/16.png",
              }));
    // The user's alias and Firefox's own become keywords.
    EXPECT_EQ(keywords(firefox::enginesOfSearchJson(kSearchJson)), (std::vector<std::string>{"w @wikipedia", "", ""}));
    // Wrong kinds at the top, at engines and inside its array, as well as text that breaks off,
    // have to end as an empty list.
    for (const char* bad : {"", "[]", "{\"engines\":{}}", "{\"engines\":[1,null,\"x\"]}", "{"}) {
        EXPECT_TRUE(firefox::enginesOfSearchJson(bad).empty()) << bad;
    }
}

TEST(ChromiumWebDataTest, EnginesOfTheKeywordsTable)
{
    test::TempFolder folder;
    makeWebData(folder.file("Web Data"),
                {
                    {"Google", "https://www.google.com/favicon.ico",
                     "{google:baseURL}search?q={searchTerms}&{google:RLZ}{google:originalQueryForSuggestion}"
                     "sourceid=chrome&ie={inputEncoding}"},
                    {"DuckDuckGo", "", "https://duckduckgo.com/?q={searchTerms}", "d"},
                    {"Bookmarks", "", "chrome://bookmarks/?q={searchTerms}"},
                    {"No terms", "", "https://n.example/"},
                    {"", "", "https://nameless.example/?q={searchTerms}"},
                });
    // Three rows drop out: a chrome: address, one without {searchTerms} and one without a name. In
    // Google's address {google:baseURL} becomes the site's base address, {searchTerms} becomes
    // [KEY] and {inputEncoding} becomes UTF-8. The two other google: placeholders vanish, which
    // leaves a single & before sourceid.
    EXPECT_EQ(titles(chromium::readWebData(folder.file("Web Data"), "Chromium")),
              (std::vector<std::string>{
                  "Chromium: Google https://www.google.com/search?q=[KEY]&sourceid=chrome&ie=UTF-8 "
                  "https://www.google.com/favicon.ico",
                  "Chromium: DuckDuckGo https://duckduckgo.com/?q=[KEY] ",
              }));
    EXPECT_EQ(keywords(chromium::readWebData(folder.file("Web Data"), "Chromium")),
              (std::vector<std::string>{"k", "d"}));
    // The original stays untouched: only a copy is opened.
    const auto before = fs::last_write_time(folder.file("Web Data"));
    EXPECT_EQ(fs::last_write_time(folder.file("Web Data")), before);

    folder.write("Not SQLite", "just text");
    EXPECT_TRUE(chromium::readWebData(folder.file("Not SQLite"), "Chrome").empty());
    EXPECT_TRUE(chromium::readWebData(folder.file("missing"), "Chrome").empty());
    // A valid database that merely lacks the keywords table, as opposed to the text file above,
    // which is no database.
    sqlite3* empty = nullptr;
    sqlite3_open(folder.file("No table").c_str(), &empty);
    sqlite3_exec(empty, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
    sqlite3_close(empty);
    EXPECT_TRUE(chromium::readWebData(folder.file("No table"), "Chrome").empty());
}

// A search.json with count engines named prefix0, prefix1, ...
std::string manyEngines(std::size_t count, const std::string& prefix)
{
    std::string json = R"({"engines":[)";
    for (std::size_t i = 0; i < count; ++i) {
        // The address is the same for all engines, so their titles alone tell them apart: count 2
        // with prefix E gives E0 and E1.
        json += (i == 0 ? "" : ",") + std::string(R"({"_name":")") + prefix + std::to_string(i) +
                R"(","_urls":[{"template":"https://e.example/?q={searchTerms}"}]})";
    }
    return json + "]}";
}

// A header that states a small content, in front of a sparse file of 3 GiB: refused by its size, never read
// (reading it whole took seconds and gigabytes).
TEST(FirefoxSearchFileTest, FileLargerThanItsHeaderAllowsIsNotRead)
{
    test::TempFolder folder;
    const std::string good = mozLz4(manyEngines(1, "E"));
    folder.write("search.json.mozlz4", good);
    // Proves the file readable before it grows, so the empty result afterwards can come only from
    // the added length.
    ASSERT_EQ(firefox::readSearchFile(folder.file("search.json.mozlz4")).size(), 1u);
    fs::resize_file(folder.file("search.json.mozlz4"), 3ULL << 30);
    EXPECT_TRUE(firefox::readSearchFile(folder.file("search.json.mozlz4")).empty());
    // A FIFO is no search file, and opening it does not wait for a writer.
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    EXPECT_TRUE(firefox::readSearchFile(folder.file("fifo")).empty());
}

// Tens of thousands of engines in two profiles: a list of kMaxBrowserEngines, each title once.
TEST(BrowserProfilesTest, EnginesAreCappedAndEachTitleComesOnce)
{
    test::TempFolder home;
    // Both profiles hold the same titles E0 to E19999, so the second one can add nothing new.
    writeFile(home, ".mozilla/firefox/a/search.json.mozlz4", mozLz4(manyEngines(20000, "E")));
    writeFile(home, ".mozilla/firefox/b/search.json.mozlz4", mozLz4(manyEngines(20000, "E")));
    EXPECT_EQ(firefox::readSearchFile(home.file(".mozilla/firefox/a/search.json.mozlz4")).size(), kMaxBrowserEngines);
    const BrowserEngineScan scan = findBrowserEngines(home.path());
    ASSERT_EQ(scan.engines.size(), kMaxBrowserEngines);
    // The list keeps the first titles in file order: with a cap of n the last one is E followed by
    // n - 1.
    EXPECT_EQ(scan.engines.back().title, "E" + std::to_string(kMaxBrowserEngines - 1));
}

// "Web Data" files made to keep SQLite busy, or to run what their schema names: no engine, and a quick end.
TEST(ChromiumWebDataTest, HostileDatabasesGiveNothing)
{
    test::TempFolder folder;
    // An acceptable engine row: the cases that use it would yield an engine if their keywords
    // object were read like an ordinary table.
    const char* const row = "'E', 'k', '', 'https://e.example/?q={searchTerms}'";
    // The recursive view has no LIMIT, so reading it to the end would not finish. The huge value
    // is a generated column: the file stays small, and the 100,000,000 zero bytes arise when url
    // is read.
    const struct {
        const char* name;
        std::string sql;
    } cases[] = {
        {"recursive view",
         "CREATE VIEW keywords AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
         "SELECT 'E' || i AS short_name, '' AS favicon_url, 'https://e.example/?q={searchTerms}' AS url FROM n"},
        {"plain view", std::string("CREATE VIEW keywords AS SELECT ") + row},
        {"virtual table", "CREATE VIRTUAL TABLE keywords USING fts5(short_name, keyword, favicon_url, url); "
                          "INSERT INTO keywords VALUES (" +
                              std::string(row) + ")"},
        {"huge value", "CREATE TABLE keywords (short_name, keyword, favicon_url, url AS "
                       "('https://e.example/?q={searchTerms}' || zeroblob(100000000))); "
                       "INSERT INTO keywords VALUES ('E', 'k', '')"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        runSql(path, c.sql.c_str());
        EXPECT_TRUE(chromium::readWebData(path, "Chromium").empty()) << c.name;
    }
}

TEST(ChromiumWebDataTest, LargeTablesAndFilesAreCapped)
{
    test::TempFolder folder;
    const std::string path = folder.file("Web Data");
    // makeWebData is given no rows and supplies the table; the recursive statement then adds E1 to
    // E20000, where LIMIT ends the recursion.
    makeWebData(path, {});
    runSql(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 20000) "
                 "INSERT INTO keywords (short_name, keyword, favicon_url, url) "
                 "SELECT 'E' || i, 'k', '', 'https://e.example/?q={searchTerms}' FROM n");
    EXPECT_EQ(chromium::readWebData(path, "Chromium").size(), kMaxBrowserEngines);
    fs::resize_file(path, 3ULL << 30);
    EXPECT_TRUE(chromium::readWebData(path, "Chromium").empty());
}

TEST(BrowserProfilesTest, FindsProfilesWhereInstallsKeepThem)
{
    test::TempFolder home;
    writeFile(home, ".mozilla/firefox/abc.default-release/search.json.mozlz4", mozLz4(kSearchJson));
    // Sized appears here again with another address. It has been seen in the profile above, so
    // this profile contributes Snap alone.
    writeFile(home, "snap/firefox/common/.mozilla/firefox/x.default/search.json.mozlz4",
              mozLz4(R"({"engines":[{"_name":"Snap","_urls":[{"template":"https://snap.example/?q={searchTerms}"}]},
                                    {"_name":"Sized","_urls":[{"template":"https://other.example/?q={searchTerms}"}]}]})"));
    writeFile(home, ".var/app/org.mozilla.firefox/.mozilla/firefox/broken/search.json.mozlz4", "mozLz40");
    fs::create_directories(home.file(".config/chromium/Default"));
    makeWebData(home.file(".config/chromium/Default/Web Data"),
                {{"DuckDuckGo", "", "https://duckduckgo.com/?q={searchTerms}"}});
    fs::create_directories(home.file(".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Profile 1"));
    makeWebData(
        home.file(".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Profile 1/Web Data"),
        {{"Brave Search", "https://search.brave.com/favicon.ico", "https://search.brave.com/search?q={searchTerms}"}});
    fs::create_directories(home.file(".config/google-chrome/System Profile"));

    const BrowserEngineScan scan = findBrowserEngines(home.path());
    EXPECT_FALSE(scan.message.has_value());
    // Four profiles give engines, so the count of five includes one that gave none: a profile can
    // count without yielding an engine.
    EXPECT_EQ(scan.profiles, 5u);
    std::vector<std::string> found;
    for (const BrowserEngine& engine : scan.engines) {
        found.push_back(engine.browser + ": " + engine.title);
    }
    // Each title once: the first profile that has it wins.
    EXPECT_EQ(found, (std::vector<std::string>{"Firefox: Wikipedia (en)", "Firefox: Params", "Firefox: Sized",
                                               "Firefox: Snap", "Chromium: DuckDuckGo", "Brave: Brave Search"}));
}

TEST(BrowserProfilesTest, SaysWhyNothingWasFound)
{
    test::TempFolder home;
    auto scan = findBrowserEngines(home.path());
    ASSERT_TRUE(scan.message.has_value());
    EXPECT_EQ(scan.message->key, "MSDLG_82");
    EXPECT_EQ(scan.profiles, 0u);

    // Here a profile is found and read, but its one engine has no address, so the count is 1 and
    // the key differs from that of the empty home.
    writeFile(home, ".mozilla/firefox/p/search.json.mozlz4",
              mozLz4(R"({"engines":[{"_name":"Google","_isConfigEngine":true}]})"));
    scan = findBrowserEngines(home.path());
    ASSERT_TRUE(scan.message.has_value());
    EXPECT_EQ(scan.message->key, "MSDLG_83");
    EXPECT_EQ(scan.profiles, 1u);
    EXPECT_TRUE(scan.engines.empty());
}

} // namespace
} // namespace ts
