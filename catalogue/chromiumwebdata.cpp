#include "catalogue/chromiumwebdata.h"

#include "catalogue/boundedfile.h"
#include "catalogue/searchtemplate.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "platform/tempworkfolder.h"

#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <system_error>

namespace ts::chromium {
namespace {

// The one placeholder of the prepopulated engines that names a host: the browser fills in its default search host.
constexpr std::string_view kBaseUrlPlaceholder = "{google:baseURL}";
constexpr std::string_view kDefaultBaseUrl = "https://www.google.com/";

// A profile's "Web Data" (autofill, keywords, tokens) takes a few megabytes.
constexpr std::size_t kMaxWebDataBytes = 64 * 1024 * 1024;
// No value of a search engine is nearly this long; a larger one ends the query with an error.
constexpr int kMaxValueBytes = 1024 * 1024;
// Reading the keywords takes milliseconds; a file made to keep SQLite busy is given up after this.
constexpr std::chrono::milliseconds kQueryTimeLimit(500);
// The progress handler runs after this many steps of SQLite's machine.
constexpr int kStepsBetweenChecks = 1000;
// Rows read at most: many are filtered out, and the engines themselves are capped at kMaxBrowserEngines.
constexpr int kMaxRows = 10 * static_cast<int>(kMaxBrowserEngines);

struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string column(sqlite3_stmt* statement, int index)
{
    const unsigned char* value = sqlite3_column_text(statement, index);
    return value == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(value));
}

bool isWebAddress(const std::string& address)
{
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

std::string searchAddress(std::string templ)
{
    if (templ.find("{searchTerms}") == std::string::npos) {
        return {};
    }
    for (std::size_t at = templ.find(kBaseUrlPlaceholder); at != std::string::npos;
         at = templ.find(kBaseUrlPlaceholder, at)) {
        templ.replace(at, kBaseUrlPlaceholder.size(), kDefaultBaseUrl);
    }
    const std::string address = opensearch::keyFormOfTemplate(templ, {}, "UTF-8");
    return isWebAddress(address) ? address : std::string();
}

using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement prepare(sqlite3* database, const char* sql)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return nullptr;
    }
    return Statement(prepared);
}

// Ends any statement that runs past the time limit: SQLite calls it now and then while it works.
int pastTimeLimit(void* deadline)
{
    return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline) ? 1 : 0;
}

// The file is a stranger's: the functions its schema names are not run (trusted_schema off), nothing of it may be
// written, no value may be huge.
void distrust(sqlite3* database)
{
    sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(database, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
}

// A view of that name could compute rows without end (a recursive query), a virtual table run a module's code;
// only a stored table is read.
bool keywordsIsATable(sqlite3* database)
{
    const Statement statement =
        prepare(database, "SELECT 1 FROM sqlite_master WHERE name = 'keywords' AND type = 'table' AND "
                          "sql NOT LIKE 'CREATE VIRTUAL%'");
    return statement && sqlite3_step(statement.get()) == SQLITE_ROW;
}

std::vector<BrowserEngine> readDatabase(const std::string& path, const std::string& browser)
{
    std::vector<BrowserEngine> engines;
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, CloseDatabase> database(opened);
    if (status != SQLITE_OK) {
        return engines;
    }
    distrust(database.get());
    auto deadline = std::chrono::steady_clock::now() + kQueryTimeLimit;
    sqlite3_progress_handler(database.get(), kStepsBetweenChecks, pastTimeLimit, &deadline);
    if (!keywordsIsATable(database.get())) {
        return engines;
    }
    const std::string sql =
        "SELECT short_name, url, favicon_url, keyword FROM keywords LIMIT " + std::to_string(kMaxRows);
    const Statement statement = prepare(database.get(), sql.c_str());
    if (!statement) {
        return engines;
    }
    while (engines.size() < kMaxBrowserEngines && sqlite3_step(statement.get()) == SQLITE_ROW) {
        BrowserEngine engine;
        engine.browser = browser;
        engine.title = column(statement.get(), 0);
        engine.url = searchAddress(column(statement.get(), 1));
        engine.iconAddress = column(statement.get(), 2);
        engine.keywords = column(statement.get(), 3);
        if (!engine.title.empty() && !engine.url.empty()) {
            engines.push_back(std::move(engine));
        }
    }
    return engines;
}

} // namespace

std::vector<BrowserEngine> readWebData(const std::string& path, const std::string& browser)
{
    const auto bytes = readBoundedFile(path, kMaxWebDataBytes);
    if (!bytes) {
        return {};
    }
    try {
        const platform::TempWorkFolder work;
        const std::string copy = work.file("Web Data");
        writeWholeFile(copy, *bytes);
        return readDatabase(copy, browser);
    } catch (const std::system_error&) {
        return {};
    } catch (const WriteError&) {
        return {};
    }
}

} // namespace ts::chromium
