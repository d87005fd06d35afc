// se_data.dat is shared with the other deliverable and edited by hand. Whatever it holds, loading it and writing
// the engines back must give, on the next load, exactly what the profile rules promise for the values written.
#include "catalogue/cataloguefile.h"
#include "common/inifile.h"
#include "common/textcodec.h"
#include "fuzzfolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using ts::fuzz::check;

// What a writer puts on its line: line breaks become blanks, since a value is one line.
std::string oneLine(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return out;
}

// Every key is written, a missing one as empty, and read again by the profile rules.
std::optional<std::string> expectedValue(const std::optional<std::string>& written)
{
    return ts::IniFile::profileValue(oneLine(written.value_or(std::string())));
}

// The catalogue the next load must give after writeBack(engines).
std::vector<ts::SearchEngine> expectedAfterWriteBack(const std::vector<ts::SearchEngine>& engines)
{
    std::vector<ts::SearchEngine> expected;
    std::unordered_set<std::string> seen;
    for (const ts::SearchEngine& engine : engines) {
        ts::SearchEngine next;
        next.title = std::string(ts::text::trimBlanks(oneLine(engine.title)));
        if (!seen.insert(ts::text::foldCase(next.title)).second) {
            continue;
        }
        next.url = expectedValue(engine.url);
        next.picture = expectedValue(engine.picture);
        next.coding = expectedValue(engine.coding);
        next.enabled = engine.enabled;
        expected.push_back(std::move(next));
    }
    return expected;
}

bool sameEngine(const ts::SearchEngine& a, const ts::SearchEngine& b)
{
    return a.title == b.title && a.url == b.url && a.picture == b.picture && a.coding == b.coding &&
           a.enabled == b.enabled;
}

void checkSame(const std::vector<ts::SearchEngine>& loaded, const std::vector<ts::SearchEngine>& expected,
               std::string_view property)
{
    check(loaded.size() == expected.size(), property, "number of engines");
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        check(sameEngine(loaded[i], expected[i]), property, loaded[i].title);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = ts::fuzz::bytesOf(data, size);
    const auto& folder = ts::fuzz::processFolder();
    folder.put(ts::CatalogueFile::kFileName, bytes);
    const ts::CatalogueFile catalogue(folder.path());

    const std::vector<ts::SearchEngine> first = catalogue.load();
    // Each lookup reads the whole file again, so a few engines stand for all.
    for (std::size_t i = 0; i < first.size() && i < 6; ++i) {
        const ts::SearchEngine& engine = first[i];
        check(catalogue.titleExists(engine.title), "every listed title exists", engine.title);
        check(catalogue.readKey(engine.title, ts::CatalogueFile::kUrl) == engine.url, "readKey agrees with load",
              engine.title);
        // Titles compare as sections are found: blanks around a title do not make it another engine's.
        check(catalogue.titleExists(" " + engine.title + "\t"), "a padded title is the same title", engine.title);
        check(ts::CatalogueFile::sectionTitle(engine.title) == engine.title, "a loaded title is a section title",
              engine.title);
    }

    catalogue.writeBack(first);
    const std::vector<ts::SearchEngine> second = catalogue.load();
    checkSame(second, expectedAfterWriteBack(first), "writeBack gives what the profile rules promise");

    catalogue.writeBack(second);
    checkSame(catalogue.load(), expectedAfterWriteBack(second), "a second writeBack keeps the promise");

    if (!second.empty()) {
        const std::size_t before = catalogue.load().size();
        catalogue.writeEngine(" " + second.front().title + " ", {{ts::CatalogueFile::kStatus, "1"}});
        check(catalogue.load().size() == before, "writing a padded title adds no engine", second.front().title);
        const std::string title = second.front().title;
        catalogue.renameEngine(title, title + " 2");
        catalogue.removeEngine(title + " 2");
        check(catalogue.load().size() <= second.size(), "rename and remove do not add engines");
    }
    return 0;
}
