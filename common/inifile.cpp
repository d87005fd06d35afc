/*
 * Reads and writes single values of a profile-style file by way of a whole document. A read loads
 * and decodes the file, finds section and key, and then applies the rules of profileValue and
 * parseInteger. A write loads the document, changes one key and puts the whole text back. Readers
 * go through load, where a file that gives no bytes counts as empty; writers go through
 * loadForUpdate, which throws when something unreadable stands there.
 */
#include "common/inifile.h"

#include "common/textcodec.h"
#include "common/wholefile.h"
#include "common/writeerror.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ts {
namespace {

// Takes bare digits without sign or prefix; empty text or one character outside the base gives
// nothing.
std::optional<std::int64_t> parseDigits(std::string_view digits, int base)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    constexpr std::int64_t kLimit = std::int64_t{1} << 33; // beyond every 32-bit value, far from overflow
    std::int64_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        // Clamping at each step keeps value * base inside 64 bits however long the text is. Once
        // at the limit the value stays there, while the remaining characters are still checked.
        value = std::min(value * base + digit, kLimit);
    }
    return value;
}

// Hexadecimal covers all 32 bits, so "$FFFFFFFF" is -1 as in the Windows readers.
std::optional<std::int32_t> parseHex(std::string_view digits)
{
    const auto value = parseDigits(digits, 16);
    // The clamp limit lies above 0xFFFFFFFF, so numbers that are too long end up here as well.
    if (!value || *value > 0xFFFFFFFF) {
        return std::nullopt;
    }
    // The step through uint32_t maps the upper half to negative numbers: 80000000 becomes
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::int32_t> parseDecimal(std::string_view text)
{
    bool negative = false;
    // One sign at most is taken; "-" or "--5" leaves text that parseDigits refuses.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    auto value = parseDigits(text, 10);
    if (!value) {
        return std::nullopt;
    }
    // The sign is applied in 64 bits before the range check, so "-2147483648" passes and
    // "2147483648" does not.
    const std::int64_t signedValue = negative ? -*value : *value;
    if (signedValue < std::numeric_limits<std::int32_t>::min() ||
        signedValue > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(signedValue);
}

} // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::string IniFile::profileValue(std::string_view raw)
{
    std::string_view value = text::trimBlanks(raw);
    // Blanks outside the quotes are gone by now, those inside stay. The size check keeps a lone
    // quote from serving as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    // Counts characters, not bytes, so the cut never falls inside a UTF-8 sequence.
    return text::leftChars(value, kMaxValueChars);
}

std::optional<std::int32_t> IniFile::parseInteger(std::string_view text)
{
    // A bare "0x" falls through to parseDecimal, which stops at the "x" and gives nothing. Signs
    // belong to decimal only: "-0x10" is no number.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return parseHex(text.substr(2));
    }
    if (!text.empty() && text.front() == '$') {
        return parseHex(text.substr(1));
    }
    return parseDecimal(text);
}

IniDocument IniFile::load() const
{
    const auto bytes = readWholeFile(m_path);
    return bytes ? IniDocument::fromText(text::decodeFileText(*bytes)) : IniDocument();
}

// A file that exists but cannot be read must not be replaced by one that holds only the new key, and neither
// may a FIFO or a device that stands where the file belongs.
IniDocument IniFile::loadForUpdate() const
{
    const auto bytes = readWholeFile(m_path);
    // A path where nothing exists passes, so a first write starts from an empty document.
    if (!bytes && (fileExists(m_path) || isNotARegularFile(m_path))) {
        throw WriteError(m_path);
    }
    return bytes ? IniDocument::fromText(text::decodeFileText(*bytes)) : IniDocument();
}

void IniFile::save(const IniDocument& document) const
{
    writeWholeFile(m_path, document.toText());
}

std::optional<std::string> IniFile::rawValue(std::string_view section, std::string_view key) const
{
    const IniDocument doc = load();
    const IniSection* found = doc.findSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const auto raw = found->rawValue(key);
    // The view points into doc, which ends with this call, so the text must be copied out.
    return raw ? std::optional<std::string>(*raw) : std::nullopt;
}

std::string IniFile::readText(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const auto raw = rawValue(section, key);
    return raw ? profileValue(*raw) : std::string(defaultValue);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    const auto raw = rawValue(section, key);
    if (!raw) {
        return defaultValue;
    }
    // Text that is no number, such as "12abc", gives the default just as a missing key does.
    return parseInteger(profileValue(*raw)).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Every number but 0 is true; words such as "yes" give the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const
{
    return rawValue(section, key).has_value();
}

void IniFile::writeText(std::string_view section, std::string_view key, std::string_view value) const
{
    IniDocument doc = loadForUpdate();
    // The value goes in without added quotes, so outer blanks or an enclosing pair of quotes are
    // gone when readText returns it.
    doc.ensureSection(section).setValue(key, value);
    save(doc);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) const
{
    writeText(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) const
{
    writeText(section, key, value ? "1" : "0");
}

} // namespace ts
