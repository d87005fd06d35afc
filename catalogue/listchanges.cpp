/*
 * Merges an edited list of titles and switches into the engines read from disk. A first pass
 * copies the listed engines in list order, a second appends the remaining ones, and one set of
 * case-folded titles shared by both keeps a title from being placed twice.
 */
#include "catalogue/listchanges.h"

#include "common/textcodec.h"

#include <unordered_map>
#include <unordered_set>

namespace ts {

std::vector<SearchEngine> applyListChanges(const std::vector<SearchEngine>& onDisk,
                                           const std::vector<ListedEngine>& listed)
{
    std::unordered_map<std::string, const SearchEngine*> byTitle;
    for (const SearchEngine& engine : onDisk) {
        // emplace keeps the first engine of a repeated title. The pointers lead into onDisk, which
        // must stay unchanged meanwhile.
        byTitle.emplace(text::foldCase(engine.title), &engine);
    }
    std::vector<SearchEngine> result;
    std::unordered_set<std::string> placed;
    for (const ListedEngine& entry : listed) {
        const std::string key = text::foldCase(entry.title);
        const auto found = byTitle.find(key);
        if (found == byTitle.end() || !placed.insert(key).second) {
            continue;
        }
        result.push_back(*found->second);
        result.back().enabled = entry.enabled;
    }
    for (const SearchEngine& engine : onDisk) {
        if (placed.insert(text::foldCase(engine.title)).second) {
            result.push_back(engine);
        }
    }
    return result;
}

} // namespace ts
