#pragma once

#include <string>
#include <string_view>

// Message lookup in the "Misc" section of a language file (german.tsl, english.tsl). The two deliverables
// read the files by different rules; files in the canonical form give the same result in both.
namespace ts::language {

inline constexpr const char* kGermanFile = "german.tsl";
inline constexpr const char* kEnglishFile = "english.tsl";
inline constexpr const char* kMessageSection = "Misc";

// The program's rules: the file loaded last; literal values, leading blanks kept. Empty path: fallback.
std::string lookupMessage(const std::string& languageFilePath, std::string_view fallback, std::string_view key);

// The library's rules: the file chosen by key "lang" of dataFolder + settingsFileName at every lookup, values
// read by the profile rules. Both folders end with a path delimiter.
std::string lookupLibraryMessage(std::string_view fallback, std::string_view key, const std::string& dataFolder,
                                 const std::string& programFolder, const std::string& settingsFileName);

// Index 0 gives german.tsl, every other value english.tsl.
std::string languageFilePath(const std::string& programFolder, int languageIndex);

// The steps after reading a stored value: "~~" and "*|*" as line breaks (CR LF), fallback for short texts.
std::string finishMessage(std::string_view stored, std::string_view fallback);

// The stored "lang" wins; otherwise the first word of the system language name decides.
int chooseStartLanguage(const std::string& dataFolder, std::string_view systemLanguageName);

} // namespace ts::language
