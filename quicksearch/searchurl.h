#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Turning a search text and an engine into the address handed to the browser. Texts are UTF-8; the
// "ISO 8859-1" coding means Windows-1252 bytes.
namespace ts::search {

// The popup's operator choices; item 0 of every list means none.
struct SearchOptions {
    int googleOperator = 0; // 0..12
    int msnOperator = 0;    // 0..11
    int yahooOperator = 0;  // 0..6
    bool quoteText = false;
};

inline constexpr std::string_view kKeyMarker = "[KEY]";

std::string applySearchOptions(std::string_view text, std::string_view urlTemplate, const SearchOptions& options);
std::string encodeSearchText(std::string_view text, std::string_view coding);
std::string percentEncode(std::string_view bytes);
// options is null for the standard search.
std::string buildSearchUrl(std::string_view urlTemplate, std::string_view coding, std::string_view text,
                           const SearchOptions* options);
// "Open as address". The marked text may come from anybody, and xdg-open hands a file or another scheme to
// whatever program the desktop keeps for it: so http, https, ftp and mailto addresses go as they are, a text
// without a scheme that starts with a host name gets "https://" in front (as a browser's address bar does), and
// anything else (another scheme, a path, a plain word) is no address at all.
std::optional<std::string> makeDirectAddress(std::string_view text);
bool isDirectAddressTemplate(std::string_view urlTemplate);

// An http or https address with a host: what goes to the browser and to nothing else.
bool isWebAddress(std::string_view address);

// An engine that comes from another user must lead to a web page of its own choosing: an http or https address
// with a host that is not the search text, holding "[KEY]", without control characters.
bool isWebSearchTemplate(std::string_view urlTemplate);

// Longer search texts are cut to this many characters before they are searched: more than any engine takes,
// and the address stays well below the 128 KiB that Linux allows one program argument, past which the browser
// would not start at all.
inline constexpr std::size_t kMaxSearchTextChars = 8000;

struct LimitedText {
    std::string text;
    bool cut = false;
};

// The trimmed search text, cut to kMaxSearchTextChars characters (never inside a character) and trimmed again.
LimitedText limitSearchText(std::string_view text);

// The search text as callers hand it in: characters with codes 0 to 32 removed at both ends.
std::string trimSearchText(std::string_view text);

} // namespace ts::search
