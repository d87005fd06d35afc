/*
 * Keeps a section as its lines of text, each with the key and the value offset found in it. Lines
 * from appendLine and lines built by setValue both pass through parseLine, so key and offset
 * always fit the text. Lookups go through findEntry, and appendLinesTo gives header and lines back
 * in order.
 */
#include "common/inisection.h"

#include "common/textcodec.h"

namespace ts {
namespace {

// A value or name with a line break would split its line and plant lines of its own in the file.
std::string oneLine(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return out;
}

} // namespace

IniSection::IniSection(std::string name, std::string headerText)
    : m_name(std::move(name)), m_header(std::move(headerText))
{}

IniSection::Line IniSection::parseLine(std::string text)
{
    Line line;
    const std::string_view trimmed = text::trimBlanks(text);
    const auto eq = trimmed.find('=');
    // A line such as "=x" gets an empty key here and so does not count as an entry.
    if (!trimmed.empty() && trimmed.front() != ';' && eq != std::string_view::npos) {
        line.key = std::string(text::trimBlanks(trimmed.substr(0, eq)));
        // Searched again in the full text, because eq counts from the first non-blank: in "  a =
        // 1" eq is 2, but the value starts at 5.
        line.valueStart = text.find('=') + 1;
    }
    // Moved last, since trimmed still looks into text until here.
    line.text = std::move(text);
    return line;
}

std::size_t IniSection::findEntry(std::string_view key) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // Without the check for an empty key, a search for "" would hit comments and blank lines.
        if (!m_lines[i].key.empty() && text::equalsNoCase(m_lines[i].key, key)) {
            return i;
        }
    }
    return m_lines.size();
}

std::optional<std::string_view> IniSection::rawValue(std::string_view key) const
{
    const std::size_t index = findEntry(key);
    if (index == m_lines.size()) {
        return std::nullopt;
    }
    // The view looks into the stored line, so it must not be used after the section changes.
    return std::string_view(m_lines[index].text).substr(m_lines[index].valueStart);
}

std::vector<std::string> IniSection::keys() const
{
    std::vector<std::string> out;
    for (const Line& line : m_lines) {
        if (!line.key.empty()) {
            out.push_back(line.key);
        }
    }
    return out;
}

// New keys go behind the last line with content, so blank lines that separate sections stay at the end.
std::size_t IniSection::insertPosition() const
{
    std::size_t pos = m_lines.size();
    while (pos > 0 && text::trimBlanks(m_lines[pos - 1].text).empty()) {
        --pos;
    }
    return pos;
}

void IniSection::setValue(std::string_view key, std::string_view value)
{
    // Stored keys are trimmed, so the new key must be too, or findEntry would miss the existing
    // entry.
    const std::string safeKey = oneLine(text::trimBlanks(key));
    const std::size_t index = findEntry(safeKey);
    if (index < m_lines.size()) {
        // Keeps the key's spelling from the file but not the blanks: "LANG = 3" set through "lang"
        // to 5 becomes "LANG=5". Later duplicates stay as they are.
        m_lines[index] = parseLine(m_lines[index].key + "=" + oneLine(value));
        return;
    }
    const auto pos = m_lines.begin() + static_cast<std::ptrdiff_t>(insertPosition());
    m_lines.insert(pos, parseLine(safeKey + "=" + oneLine(value)));
}

void IniSection::rename(std::string_view name)
{
    m_name = oneLine(name);
    m_header = "[" + m_name + "]";
}

void IniSection::appendLine(std::string text)
{
    m_lines.push_back(parseLine(std::move(text)));
}

void IniSection::appendLinesTo(std::vector<std::string>& out) const
{
    // The lines before the first section are held in a section without a header, which must not
    // add a line.
    if (!m_header.empty()) {
        out.push_back(m_header);
    }
    for (const Line& line : m_lines) {
        out.push_back(line.text);
    }
}

} // namespace ts
