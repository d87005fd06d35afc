#pragma once

#include <string>
#include <string_view>
#include <vector>

// The search address of an engine as a description or a browser profile gives it: a template with placeholders in
// braces, perhaps with parameters listed beside it. The catalogue keeps one address with "[KEY]" for the search text.
namespace ts::opensearch {

struct QueryParameter {
    std::string name;
    std::string value;
};

// The coding of the engine form for a description's InputEncoding: "ISO 8859-1" for ISO-8859-1 and its stand-in
// Windows-1252 (under any of their usual names), "UTF-8" for everything else, as nearly every site takes it.
std::string codingOfInputEncoding(std::string_view inputEncoding);

// The template with the parameters appended as its query, "{searchTerms}" as "[KEY]", optional placeholders
// ("{startPage?}") removed together with their "name=", the few required ones that are not the search text given
// their first value ("{startPage}" 1, "{count}" 20, "{inputEncoding}" the coding) and unknown ones left empty.
std::string keyFormOfTemplate(std::string_view templ, const std::vector<QueryParameter>& parameters,
                              std::string_view coding);

} // namespace ts::opensearch
