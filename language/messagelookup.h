#pragma once

#include <optional>
#include <string>
#include <string_view>

// Message lookup in the "Misc" section of a language file (german.tsl, english.tsl). The two deliverables
// read the files by different rules; files in the canonical form give the same result in both.
namespace ts::language {

inline constexpr const char* kGermanFile = "german.tsl";
inline constexpr const char* kEnglishFile = "english.tsl";
inline constexpr const char* kMessageSection = "Misc";

// How a stored message is read.
enum class ReadingRule {
    // The program's: only the first section of the name, whose line is exactly "[name]"; the value as it stands,
    // leading blanks kept (texts that follow a title begin with one).
    Literal,
    // The library's: the profile rules of IniFile (blanks and quotes around the value dropped).
    Profile,
};

// The one reader of the message section: the stored value of the key, nothing when file or key is missing.
std::optional<std::string> readStoredMessage(const std::string& languageFilePath, std::string_view key,
                                             ReadingRule rule);

// The program's lookup: the file loaded last, by the literal rule. Empty path: fallback.
std::string lookupMessage(const std::string& languageFilePath, std::string_view fallback, std::string_view key);

// The library's lookup: the file that the stored language chooses at every lookup, by the profile rule. Both
// folders end with a path delimiter.
std::string lookupLibraryMessage(std::string_view fallback, std::string_view key, const std::string& dataFolder,
                                 const std::string& programFolder);

// Index 0 gives german.tsl, every other value english.tsl.
std::string languageFilePath(const std::string& programFolder, int languageIndex);

// The language file that the settings file of dataFolder chooses now.
std::string chosenLanguageFilePath(const std::string& dataFolder, const std::string& programFolder);

// The steps after reading a stored value: "~~" and "*|*" as line breaks (CR LF), fallback for short texts.
std::string finishMessage(std::string_view stored, std::string_view fallback);

// The stored "lang" wins; otherwise the first word of the system language name decides.
int chooseStartLanguage(const std::string& dataFolder, std::string_view systemLanguageName);

} // namespace ts::language
