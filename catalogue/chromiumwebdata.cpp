#include "catalogue/chromiumwebdata.h"

#include "catalogue/searchtemplate.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "platform/tempworkfolder.h"

#include <memory>
#include <sqlite3.h>
#include <system_error>

namespace ts::chromium {
namespace {

// The one placeholder of the prepopulated engines that names a host: the browser fills in its default search host.
constexpr std::string_view kBaseUrlPlaceholder = "{google:baseURL}";
constexpr std::string_view kDefaultBaseUrl = "https://www.google.com/";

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

std::vector<BrowserEngine> readDatabase(const std::string& path, const std::string& browser)
{
    std::vector<BrowserEngine> engines;
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, CloseDatabase> database(opened);
    if (status != SQLITE_OK) {
        return engines;
    }
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database.get(), "SELECT short_name, url, favicon_url FROM keywords", -1, &prepared,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return engines;
    }
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(prepared);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        BrowserEngine engine;
        engine.browser = browser;
        engine.title = column(statement.get(), 0);
        engine.url = searchAddress(column(statement.get(), 1));
        engine.iconAddress = column(statement.get(), 2);
        if (!engine.title.empty() && !engine.url.empty()) {
            engines.push_back(std::move(engine));
        }
    }
    return engines;
}

} // namespace

std::vector<BrowserEngine> readWebData(const std::string& path, const std::string& browser)
{
    const auto bytes = readWholeFile(path);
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
