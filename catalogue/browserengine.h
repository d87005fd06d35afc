#pragma once

#include <cstddef>
#include <string>

namespace ts {

// More engines than anyone picks from a list: a profile that names more is read up to here.
inline constexpr std::size_t kMaxBrowserEngines = 1000;

// A search engine found in a browser profile, ready to become an engine of the catalogue.
struct BrowserEngine {
    std::string browser;     // "Firefox", "Chromium", "Chrome" or "Brave"
    std::string title;       // as the browser names it; the title filter runs when it is imported
    std::string url;         // "[KEY]" form, http or https
    std::string iconAddress; // http, https or data:; empty when the profile names none
    std::string keywords;    // as the browser keeps them (Firefox's alias, Chromium's keyword); may be empty
};

} // namespace ts
