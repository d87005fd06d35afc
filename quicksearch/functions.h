#pragma once

#include "callcontext.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace ts::language {
struct MessageKey;
}
namespace ts::platform {
class Selection;
class WindowSystem;
struct Platform;
} // namespace ts::platform

// Helpers of the quick search library: the capture of the marked text, the pictures test, the window
// translation and the library's messages.
namespace ts::quicksearch {

class ComponentTable;

// The marked text as the user left it (not trimmed); empty when there is none or its owner does not answer
// within a few hundred milliseconds.
QString readClipboardText(platform::Selection& selection);

// The file exists and starts with the eight bytes of the PNG signature.
bool isPngFile(const std::string& path);

struct TranslationEntry {
    std::string component;
    std::string property;
    std::string value; // "~~" already turned into CR LF
};

// The entries of section "ts_form" of the language file that key "lang" of the settings file selects, in file
// order, without empty values and without keys that name no component.
std::vector<TranslationEntry> popupTranslationEntries(const std::string& dataFolder, const std::string& programFolder,
                                                      const std::string& settingsFileName);

// Puts those texts into the popup's components; names that match nothing are passed over.
void translatePopup(const std::string& dataFolder, const std::string& programFolder,
                    const std::string& settingsFileName, const ComponentTable& components);

// The message of the key in the active language, or its built-in English text.
std::string libraryMessage(const CallContext& context, const language::MessageKey& message);

// That message in a box captioned "Tapseek" that comes to the front. Returns when the user has closed it.
void showLibraryMessage(const CallContext& context, const language::MessageKey& message,
                        platform::WindowSystem& windows);

// The search text, trimmed and cut to search::kMaxSearchTextChars characters; when it had to be cut, the user is
// told so before the search goes on with the shorter text.
std::string limitedSearchText(const CallContext& context, platform::WindowSystem& windows, std::string_view text);

// Hands the address to the browser; when that cannot be done (no opener, or an address too long for one
// argument), the user is told instead of being left waiting for a browser that never comes.
void openInBrowser(const CallContext& context, platform::Platform& platform, const std::string& address);

} // namespace ts::quicksearch
