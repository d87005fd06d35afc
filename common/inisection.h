#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

// One section of a profile-style file. Lines keep their text, so everything a writer does not touch is
// written back exactly as it was read.
class IniSection {
public:
    IniSection(std::string name, std::string headerText);

    const std::string& name() const { return m_name; }

    // The text behind the first "=" of the first line of the key, untouched.
    std::optional<std::string_view> rawValue(std::string_view key) const;
    bool hasKey(std::string_view key) const { return rawValue(key).has_value(); }
    std::vector<std::string> keys() const;

    void setValue(std::string_view key, std::string_view value);
    void rename(std::string_view name);

    void appendLine(std::string text);
    void appendLinesTo(std::vector<std::string>& out) const;

private:
    struct Line {
        std::string text;
        std::string key; // empty for lines that are not entries
        std::size_t valueStart = 0;
    };

    static Line parseLine(std::string text);
    std::size_t findEntry(std::string_view key) const; // m_lines.size() when absent
    std::size_t insertPosition() const;

    std::string m_name;
    std::string m_header;
    std::vector<Line> m_lines;
};

} // namespace ts
