/*
 * Reads, writes and looks up the keywords of search engines. parse and join convert between a text
 * and a list, split finds the engine that a typed text addresses, and firstTaken and freeOnes look
 * for clashes between engines. All comparisons ignore letter case, and the lookups share holds, so
 * they agree on what counts as the same keyword.
 */
#include "catalogue/enginekeywords.h"

#include "common/textcodec.h"

#include <algorithm>

namespace ts::keywords {
namespace {

bool isSeparator(char character)
{
    return character == ' ' || character == '\t' || character == ',';
}

// Unlike isSeparator this leaves out the comma: in split, the text "a,b c" has the first word
// "a,b".
bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

} // namespace

std::vector<std::string> parse(std::string_view text)
{
    std::vector<std::string> found;
    std::size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && isSeparator(text[position])) {
            ++position;
        }
        const std::size_t start = position;
        while (position < text.size() && !isSeparator(text[position])) {
            ++position;
        }
        // Separators at the end of the text leave an empty word here, which is dropped below. "w,
        // W g" gives "w" and "g": the second "W" equals a word already found, and the first
        // spelling stays.
        const std::string keyword(text.substr(start, position - start));
        const bool known = std::any_of(found.begin(), found.end(), [&keyword](const std::string& each) {
            return text::equalsNoCase(each, keyword);
        });
        if (!keyword.empty() && !known) {
            found.push_back(keyword);
        }
    }
    return found;
}

std::string join(const std::vector<std::string>& keywords)
{
    std::string joined;
    for (const std::string& keyword : keywords) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += keyword;
    }
    return joined;
}

bool holds(const SearchEngine& engine, std::string_view keyword)
{
    return std::any_of(engine.keywords.begin(), engine.keywords.end(),
                       [keyword](const std::string& each) { return text::equalsNoCase(each, keyword); });
}

std::optional<KeywordSearch> split(std::string_view fieldText, const std::vector<SearchEngine>& engines)
{
    const std::string_view text = text::trimBlanks(fieldText);
    const auto blank = std::find_if(text.begin(), text.end(), isBlank);
    // A single word without text after it is no keyword search, even if an engine holds it.
    if (blank == text.end()) {
        return std::nullopt;
    }
    const std::string_view keyword = text.substr(0, static_cast<std::size_t>(blank - text.begin()));
    const std::string_view rest = text::trimBlanks(text.substr(keyword.size()));
    if (rest.empty()) {
        return std::nullopt;
    }
    for (std::size_t row = 0; row < engines.size(); ++row) {
        // A disabled engine is passed over, so a later enabled one with the same keyword can still
        // match.
        if (engines[row].enabled && holds(engines[row], keyword)) {
            // The row is an index into the engines passed in and fits only that list in that
            // order.
            return KeywordSearch{row, std::string(rest)};
        }
    }
    return std::nullopt;
}

std::optional<TakenKeyword> firstTaken(const std::vector<std::string>& wanted, std::string_view ownTitle,
                                       const std::vector<SearchEngine>& engines)
{
    // The order of the wanted keywords decides which clash is reported, the order of the engines
    // only whose title goes with it. Disabled engines count as holders too.
    for (const std::string& keyword : wanted) {
        for (const SearchEngine& engine : engines) {
            // An engine's own entry is skipped by title, so that saving it again does not clash
            // with its own keywords.
            if (!text::equalsNoCase(engine.title, ownTitle) && holds(engine, keyword)) {
                return TakenKeyword{keyword, engine.title};
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> freeOnes(const std::vector<std::string>& wanted, std::string_view ownTitle,
                                  const std::vector<SearchEngine>& engines)
{
    std::vector<std::string> free;
    for (const std::string& keyword : wanted) {
        // Each keyword is checked alone, since firstTaken stops at the first clash in a list.
        if (!firstTaken({keyword}, ownTitle, engines)) {
            free.push_back(keyword);
        }
    }
    return free;
}

} // namespace ts::keywords
