#pragma once

#include <string>

namespace ts {

// A search engine found in a browser profile, ready to become an engine of the catalogue.
struct BrowserEngine {
    std::string browser;     // "Firefox", "Chromium", "Chrome" or "Brave"
    std::string title;       // as the browser names it; the title filter runs when it is imported
    std::string url;         // "[KEY]" form, http or https
    std::string iconAddress; // http, https or data:; empty when the profile names none
};

} // namespace ts
