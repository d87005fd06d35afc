#pragma once

#include "quicksearch/callcontext.h"

#include <string>
#include <string_view>
#include <vector>

namespace ts::language {
struct MessageKey;
}
namespace ts::platform {
class WindowSystem;
struct Platform;
} // namespace ts::platform

// What the quick search module says to the user, in the language the settings choose.
namespace ts::quicksearch {

// The message of the key in the active language, or its built-in English text.
std::string libraryMessage(const CallContext& context, const language::MessageKey& message);

// That message in a box captioned "Tapseek" that comes to the front. Returns when the user has closed it.
void showLibraryMessage(const CallContext& context, const language::MessageKey& message,
                        platform::WindowSystem& windows);

// A question in such a box, the prefix directly before the message; true when the user answers yes.
bool askLibraryQuestion(const CallContext& context, const language::MessageKey& message, const std::string& prefix,
                        platform::WindowSystem& windows);

// The search text, trimmed and cut to search::kMaxSearchTextChars characters; when it had to be cut, the user is
// told so before the search goes on with the shorter text.
std::string limitedSearchText(const CallContext& context, platform::WindowSystem& windows, std::string_view text);

// Hands the address to the browser; when that cannot be done (no opener, or an address too long for one
// argument), the user is told instead of being left waiting for a browser that never comes.
void openInBrowser(const CallContext& context, platform::Platform& platform, const std::string& address);
// Several addresses in turn, in the given order; the user is told once when any of them could not be handed over.
void openAllInBrowser(const CallContext& context, platform::Platform& platform,
                      const std::vector<std::string>& addresses);

// The address built from an engine's template in the catalogue or the settings: one that is no web address would
// go to whatever program the system keeps for its scheme or file (on Windows, a program path even runs), so the
// user is asked first, as the engine form asked when it was saved. The bare "[KEY]" is meant to open the text
// itself, as the form lets it.
void openEngineAddress(const CallContext& context, platform::Platform& platform, std::string_view urlTemplate,
                       const std::string& address);

} // namespace ts::quicksearch
