#pragma once

#include "catalogue/cataloguefile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Keywords name an engine from the keyboard: "w Kaffee" in the popup's field searches "Kaffee" with the engine
// whose keyword is "w". A keyword is one word without blanks or commas; letter case does not count.
namespace ts::keywords {

// The keywords of a stored or typed list, separated by blanks, tabs or commas; each once, in the order given.
std::vector<std::string> parse(std::string_view text);
// The stored form: the keywords separated by single blanks.
std::string join(const std::vector<std::string>& keywords);

bool holds(const SearchEngine& engine, std::string_view keyword);

// A field text that begins with the keyword of an enabled engine, then a blank and more text: that engine's row and
// the text after the blanks. The first engine in catalogue order wins should two share a keyword.
struct KeywordSearch {
    std::size_t engine;
    std::string text;
};
std::optional<KeywordSearch> split(std::string_view fieldText, const std::vector<SearchEngine>& engines);

// The first of the keywords that an engine other than `ownTitle` already holds, with that engine's title.
struct TakenKeyword {
    std::string keyword;
    std::string title;
};
std::optional<TakenKeyword> firstTaken(const std::vector<std::string>& wanted, std::string_view ownTitle,
                                       const std::vector<SearchEngine>& engines);

// The wanted keywords that no engine other than `ownTitle` holds yet.
std::vector<std::string> freeOnes(const std::vector<std::string>& wanted, std::string_view ownTitle,
                                  const std::vector<SearchEngine>& engines);

} // namespace ts::keywords
