/*
 * Converts between the sections of an INI file and a list of engine groups, and resolves a group's
 * member titles to rows of a catalogue. Reading drops blank and repeated titles, with case
 * ignored; writing joins the members into one value again. A group refers to its engines by title
 * alone, so rows are worked out anew from the catalogue that is passed in.
 */
#include "catalogue/groupfile.h"

#include "catalogue/enginekeywords.h"
#include "common/inifile.h"
#include "common/textcodec.h"

#include <algorithm>
#include <unordered_set>

namespace ts {
namespace {

std::string value(const IniSection& section, std::string_view key)
{
    const auto raw = section.rawValue(key);
    return raw ? IniFile::profileValue(*raw) : std::string();
}

std::vector<std::string> members(std::string_view stored)
{
    std::vector<std::string> found;
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    // A missing separator is clamped to the end of the text, so the last member is taken too and
    // start then passes the size, which ends the loop. "Google||google|Bing" gives Google and
    // Bing.
    while (start <= stored.size()) {
        const std::size_t end = std::min(stored.find(GroupFile::kMemberSeparator, start), stored.size());
        const std::string member(text::trimBlanks(stored.substr(start, end - start)));
        // Only the lookup key is case-folded; the list keeps the spelling that came first.
        if (!member.empty() && seen.insert(text::foldCase(member)).second) {
            found.push_back(member);
        }
        start = end + 1;
    }
    return found;
}

std::string joined(const std::vector<std::string>& members)
{
    std::string text;
    for (const std::string& member : members) {
        if (!text.empty()) {
            text += GroupFile::kMemberSeparator;
        }
        text += member;
    }
    return text;
}

} // namespace

GroupFile::GroupFile(const std::string& dataFolder) : m_path(dataFolder + kFileName) {}

std::vector<EngineGroup> GroupFile::load() const
{
    const IniDocument document = IniFile(m_path).load();
    std::vector<EngineGroup> groups;
    std::unordered_set<std::string> seen;
    for (const IniSection& section : document.sections()) {
        const std::string title(text::trimBlanks(section.name()));
        if (title.empty() || !seen.insert(text::foldCase(title)).second) {
            continue;
        }
        groups.push_back(EngineGroup{title, members(value(section, kMembers)),
                                     keywords::parse(value(section, CatalogueFile::kKeywords))});
    }
    return groups;
}

void GroupFile::save(const std::vector<EngineGroup>& groups) const
{
    const IniFile file(m_path);
    IniDocument document = file.loadForUpdate();
    document.clearSections();
    for (const EngineGroup& group : groups) {
        IniSection& section = document.ensureSection(group.title);
        section.setValue(kMembers, joined(group.members));
        // The keywords key is left out for a group without keywords, while the members key is
        // written even for an empty list.
        if (!group.keywords.empty()) {
            section.setValue(CatalogueFile::kKeywords, keywords::join(group.keywords));
        }
    }
    file.save(document);
}

std::vector<std::size_t> GroupFile::memberRows(const EngineGroup& group, const std::vector<SearchEngine>& catalogue)
{
    std::vector<std::size_t> rows;
    // The catalogue drives the outer loop, so a row comes up at most once even if the group names
    // its engine twice.
    for (std::size_t row = 0; row < catalogue.size(); ++row) {
        const SearchEngine& engine = catalogue[row];
        const bool member = std::any_of(group.members.begin(), group.members.end(), [&engine](const std::string& each) {
            return text::equalsNoCase(each, engine.title);
        });
        if (member && engine.enabled) {
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace ts
