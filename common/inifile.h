#pragma once

#include "common/inidocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ts {

// Profile-style access to one file, bound by its full path. Every call opens, reads or writes and lets go;
// nothing is kept between calls. Writes replace the whole file (see writeWholeFile) and throw WriteError.
class IniFile {
public:
    static constexpr std::size_t kMaxValueChars = 2047;

    explicit IniFile(std::string path);

    const std::string& path() const { return m_path; }

    std::string readText(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    bool hasKey(std::string_view section, std::string_view key) const;

    void writeText(std::string_view section, std::string_view key, std::string_view value) const;
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value) const;
    void writeBool(std::string_view section, std::string_view key, bool value) const;

    // For callers that change many keys at once: one read, one write.
    IniDocument load() const;
    IniDocument loadForUpdate() const;
    void save(const IniDocument& document) const;

    // The reading rules for a raw value: blanks off both ends, one enclosing pair of quotes off, 2047 characters.
    static std::string profileValue(std::string_view raw);
    // Decimal, or hexadecimal after "0x" (with more than two characters) or "$"; nothing for anything else.
    static std::optional<std::int32_t> parseInteger(std::string_view text);

private:
    std::optional<std::string> rawValue(std::string_view section, std::string_view key) const;

    std::string m_path;
};

} // namespace ts
