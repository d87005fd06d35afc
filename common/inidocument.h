#pragma once

#include "common/inisection.h"

#include <string>
#include <string_view>
#include <vector>

namespace ts {

// A profile-style file in memory: lines before the first section, then the sections in file order.
// Section names compare without regard to letter case; the first of several equal names is the one used.
class IniDocument {
public:
    static IniDocument fromText(std::string_view utf8Text);
    std::string toText() const;

    const std::vector<IniSection>& sections() const { return m_sections; }
    const IniSection* findSection(std::string_view name) const;
    IniSection& ensureSection(std::string_view name);
    // Appends a section without looking for an existing one of the same name.
    IniSection& appendSection(std::string_view name);
    void removeSection(std::string_view name);
    void renameSection(std::string_view oldName, std::string_view newName);
    // Drops every section; the lines before the first one and the line-end style stay.
    void clearSections() { m_sections.clear(); }

    bool usesCrLf() const { return m_crlf; }

private:
    std::size_t indexOf(std::string_view name) const;

    IniSection m_preamble{std::string(), std::string()};
    std::vector<IniSection> m_sections;
    bool m_crlf = false;
};

} // namespace ts
