/*
 * Splits INI text into a preamble and sections and joins them again, leaving the lines inside a
 * section to IniSection. Lookup by name ignores case and takes the first match, and the methods
 * that find, remove or rename go through that one search. Line endings are not kept per line: one
 * flag read from the first line decides them for the whole output.
 */
#include "common/inidocument.h"

#include "common/textcodec.h"

#include <optional>

namespace ts {
namespace {

std::optional<std::string> sectionNameOf(std::string_view line)
{
    const std::string_view trimmed = text::trimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') {
        return std::nullopt;
    }
    // The last bracket closes the name: engine titles are section names and may hold brackets themselves.
    const auto close = trimmed.rfind(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // "[a[1]]" gives "a[1]"; text behind the last bracket does not become part of the name.
    return std::string(text::trimBlanks(trimmed.substr(1, close - 1)));
}

std::vector<std::string_view> splitLines(std::string_view text, bool& crlf)
{
    std::vector<std::string_view> lines;
    crlf = false;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            // lines is still empty only at the first line, so a later "\r\n" loses its "\r"
            // without changing the flag.
            crlf = crlf || lines.empty();
        }
        lines.push_back(line);
        // A final newline adds no empty line, so "a" and "a\n" both give one line, and toText ends
        // both with a newline.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    return lines;
}

} // namespace

IniDocument IniDocument::fromText(std::string_view utf8Text)
{
    IniDocument doc;
    IniSection* current = &doc.m_preamble;
    for (const std::string_view line : splitLines(utf8Text, doc.m_crlf)) {
        if (auto name = sectionNameOf(line)) {
            // current moves to the new section in the same step, so a pointer left stale by the
            // container's growth is not used again. The header line is handed over as read, blanks
            // included.
            current = &doc.m_sections.emplace_back(std::move(*name), std::string(line));
        } else {
            current->appendLine(std::string(line));
        }
    }
    return doc;
}

std::string IniDocument::toText() const
{
    std::vector<std::string> lines;
    m_preamble.appendLinesTo(lines);
    for (const IniSection& section : m_sections) {
        section.appendLinesTo(lines);
    }
    const char* eol = m_crlf ? "\r\n" : "\n";
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += eol;
    }
    return out;
}

std::size_t IniDocument::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (text::equalsNoCase(m_sections[i].name(), name)) {
            return i;
        }
    }
    // The size stands for "not found", and callers must compare before indexing.
    return m_sections.size();
}

const IniSection* IniDocument::findSection(std::string_view name) const
{
    const std::size_t index = indexOf(name);
    return index < m_sections.size() ? &m_sections[index] : nullptr;
}

IniSection& IniDocument::ensureSection(std::string_view name)
{
    const std::size_t index = indexOf(name);
    // The reference points into m_sections; do not hold it while sections are added or removed.
    return index < m_sections.size() ? m_sections[index] : appendSection(name);
}

IniSection& IniDocument::appendSection(std::string_view name)
{
    // No check for an existing name: a second section of the same name would stay hidden behind
    // the first in indexOf.
    IniSection& section = m_sections.emplace_back(std::string(), std::string());
    section.rename(name);
    return section;
}

void IniDocument::removeSection(std::string_view name)
{
    const std::size_t index = indexOf(name);
    if (index < m_sections.size()) {
        // Only the first match goes; a later duplicate then becomes the one that is found.
        m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void IniDocument::renameSection(std::string_view oldName, std::string_view newName)
{
    const std::size_t index = indexOf(oldName);
    if (index < m_sections.size()) {
        m_sections[index].rename(newName);
    }
}

} // namespace ts
