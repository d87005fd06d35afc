/*
 * Finds a translated message in a language file and prepares it for display, or hands back the
 * caller's fallback text. A lookup runs in two stages: readStoredMessage fetches the raw value by
 * one of two reading rules, then finishMessage decodes line breaks and rejects texts that are too
 * short. The public lookups differ in where the path comes from and which rule they pass. No state
 * is kept here, so a lookup goes back to the file each time it is called.
 */
#include "language/messagelookup.h"

#include "common/inifile.h"
#include "common/settingsfile.h"
#include "common/textcodec.h"
#include "common/textreplace.h"
#include "common/wholefile.h"

#include <optional>
#include <vector>

namespace ts::language {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kSeparator = "*|*";

// Equal to replacing every separator by CR LF, except that empty pieces at the very start collapse into one
// leading line break: a piece is put behind a line break only once the result holds something.
std::string splitAtSeparators(std::string_view value)
{
    // "a*|*b" gives "a", CR LF, "b"; "*|**|*a" gives one CR LF and "a", because both empty pieces
    // are added while the result is still empty.
    std::string result;
    std::size_t pos = 0;
    for (auto hit = value.find(kSeparator); hit != std::string_view::npos; hit = value.find(kSeparator, pos)) {
        if (!result.empty()) {
            result.append(kCrLf);
        }
        result.append(value.substr(pos, hit - pos));
        pos = hit + kSeparator.size();
    }
    // This break is added without a check, so a value with no separator would gain a leading one;
    // finishMessage calls only after finding a separator.
    result.append(kCrLf);
    result.append(value.substr(pos));
    return result;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    // The views point into the caller's text, which must outlive them. "a\r\n\r\nb" gives "a", ""
    // and "b"; a line break at the very end adds no empty last line.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    return lines;
}

// The program's own reader: a section line is exactly "[name]"; nothing is trimmed.
std::optional<std::string_view> sectionLineName(std::string_view line)
{
    // The size test comes first because front() and back() are undefined on an empty line; "[]"
    // passes and yields an empty name.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
        return std::nullopt;
    }
    return line.substr(1, line.size() - 2);
}

// Only the first section of the name is searched, and in it the first line of the key.
std::optional<std::string> literalValue(std::string_view fileText, std::string_view key)
{
    bool inMessages = false;
    for (const std::string_view line : splitLines(fileText)) {
        if (const auto name = sectionLineName(line)) {
            // Any further section line ends the search, even one that repeats the name.
            if (inMessages) {
                return std::nullopt;
            }
            inMessages = text::equalsNoCase(*name, kMessageSection);
            continue;
        }
        // The key must fill everything before the first '=', so "Key =x" is not found as "Key",
        // while "Key=a=b" yields "a=b".
        const auto eq = line.find('=');
        if (inMessages && eq != std::string_view::npos && text::equalsNoCase(line.substr(0, eq), key)) {
            return std::string(line.substr(eq + 1));
        }
    }
    return std::nullopt;
}

std::optional<std::string> literalFileValue(const std::string& languageFilePath, std::string_view key)
{
    const auto bytes = readWholeFile(languageFilePath);
    return bytes ? literalValue(text::decodeFileText(*bytes), key) : std::nullopt;
}

std::optional<std::string> profileFileValue(const std::string& languageFilePath, std::string_view key)
{
    const IniDocument document = IniFile(languageFilePath).load();
    const IniSection* messages = document.findSection(kMessageSection);
    const auto raw = messages != nullptr ? messages->rawValue(key) : std::nullopt;
    return raw ? std::optional(IniFile::profileValue(*raw)) : std::nullopt;
}

std::string firstWord(std::string_view name)
{
    // "Deutsch (Deutschland)" gives "Deutsch"; without a blank, find returns npos and the whole
    // name is taken.
    const std::string_view trimmed = text::trimControl(name);
    return std::string(text::trimControl(trimmed.substr(0, trimmed.find(' '))));
}

} // namespace

std::string languageFilePath(const std::string& programFolder, int languageIndex)
{
    return programFolder + (languageIndex == 0 ? kGermanFile : kEnglishFile);
}

std::string chosenLanguageFilePath(const std::string& dataFolder, const std::string& programFolder)
{
    return languageFilePath(programFolder, SettingsFile(dataFolder).language());
}

// The length is measured on the decoded, trimmed text, but the untrimmed value is returned, so
// leading blanks survive.
std::string finishMessage(std::string_view stored, std::string_view fallback)
{
    const std::string value = text::decodeLineBreaks(stored);
    // Texts of one or two characters are taken for leftovers of an unfinished translation.
    if (text::charCount(text::trimControl(value)) <= 2) {
        return std::string(fallback);
    }
    if (value.find(kSeparator) != std::string::npos) {
        return splitAtSeparators(value);
    }
    return value;
}

std::optional<std::string> readStoredMessage(const std::string& languageFilePath, std::string_view key,
                                             ReadingRule rule)
{
    return rule == ReadingRule::Literal ? literalFileValue(languageFilePath, key)
                                        : profileFileValue(languageFilePath, key);
}

std::string lookupMessage(const std::string& languageFilePath, std::string_view fallback, std::string_view key)
{
    if (languageFilePath.empty()) {
        return std::string(fallback);
    }
    const auto value = readStoredMessage(languageFilePath, key, ReadingRule::Literal);
    return value ? finishMessage(*value, fallback) : std::string(fallback);
}

std::string lookupLibraryMessage(std::string_view fallback, std::string_view key, const std::string& dataFolder,
                                 const std::string& programFolder)
{
    const auto value = readStoredMessage(chosenLanguageFilePath(dataFolder, programFolder), key, ReadingRule::Profile);
    return value ? finishMessage(*value, fallback) : std::string(fallback);
}

int chooseStartLanguage(const std::string& dataFolder, std::string_view systemLanguageName)
{
    if (const auto stored = SettingsFile(dataFolder).storedLanguage()) {
        return *stored;
    }
    // Folding case first lets the comparison use lower-case words: "Deutsch (Deutschland)" becomes
    // "deutsch" and gives 0, the index of german.tsl; an empty name gives 1.
    const std::string word = text::foldCase(firstWord(systemLanguageName));
    return word == "deutsch" || word == "german" || word == "germany" ? 0 : 1;
}

} // namespace ts::language
