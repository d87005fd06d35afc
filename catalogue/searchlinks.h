#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ts::opensearch {

// A description that a web page names in its head.
struct SearchLink {
    std::string title;   // the link's title, else its address
    std::string address; // absolute, http or https
};

// The <link rel="search" type="application/opensearchdescription+xml" href=...> elements of a page's head, in
// their order, each address once. Pages are HTML, not XML: the scan takes any letter case, quotes or none,
// character references and a <base href>, and skips comments, scripts and styles. Relative addresses are resolved
// against the base or else pageAddress.
std::vector<SearchLink> findSearchLinks(std::string_view html, const std::string& pageAddress);

// Whether a text that is no description is a web page (it has an html, head or body tag).
bool looksLikeHtml(std::string_view text);

} // namespace ts::opensearch
