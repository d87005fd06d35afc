// Browser profiles are files of other programs, and sandboxed browsers write their own: Firefox's
// search.json.mozlz4 and the Chromium family's SQLite "Web Data". Each input must end quickly (scripts/fuzz.sh
// gives these inputs one second) and give at most kMaxBrowserEngines engines, each with a title and an http or
// https address holding "[KEY]". The content decides the reader: the mozlz4 magic, the SQLite header, else JSON.
#include "catalogue/chromiumwebdata.h"
#include "catalogue/firefoxsearchfile.h"
#include "fuzzfolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ts::fuzz::check;

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

void checkEngines(const std::vector<ts::BrowserEngine>& engines)
{
    check(engines.size() <= ts::kMaxBrowserEngines, "at most kMaxBrowserEngines engines");
    for (const ts::BrowserEngine& engine : engines) {
        check(!engine.title.empty(), "every engine has a title");
        check(startsWith(engine.url, "http://") || startsWith(engine.url, "https://"), "a web address", engine.url);
        check(engine.url.find("[KEY]") != std::string::npos, "the address holds [KEY]", engine.url);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = ts::fuzz::bytesOf(data, size);
    const auto& folder = ts::fuzz::processFolder();
    if (startsWith(bytes, std::string_view("mozLz40\0", 8))) {
        const auto json = ts::firefox::decompressMozLz4(bytes);
        folder.put("search.json.mozlz4", bytes);
        const auto engines = ts::firefox::readSearchFile(folder.file("search.json.mozlz4"));
        check(json.has_value() || engines.empty(), "a file that does not decompress gives nothing");
        checkEngines(engines);
        if (json) {
            checkEngines(ts::firefox::enginesOfSearchJson(*json));
        }
    } else if (startsWith(bytes, std::string_view("SQLite format 3\0", 16))) {
        folder.put("Web Data", bytes);
        checkEngines(ts::chromium::readWebData(folder.file("Web Data"), "Chromium"));
    } else {
        checkEngines(ts::firefox::enginesOfSearchJson(bytes));
    }
    return 0;
}
