#pragma once

#include "catalogue/cataloguefile.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ts {

// Several engines of the catalogue under one name: the popup shows a group as one icon that searches with every
// member at once.
struct EngineGroup {
    std::string title;
    std::vector<std::string> members; // engine titles, as the catalogue names them
    std::vector<std::string> keywords = {};
};

// se_groups.dat beside the catalogue: one section per group, named by the group, with its members in MEMBERS
// ("Google|Wikipedia (de)": "|" never stands in an engine's title) and KEYWORDS where it has any. The groups live
// apart so that the catalogue stays a list of engines only, which every reader of it understands.
class GroupFile {
public:
    static constexpr const char* kFileName = "se_groups.dat";
    static constexpr const char* kMembers = "MEMBERS";
    static constexpr char kMemberSeparator = '|';

    // dataFolder ends with a path delimiter.
    explicit GroupFile(const std::string& dataFolder);

    const std::string& path() const { return m_path; }

    // A missing file holds no groups. A file edited by hand is read as far as it makes sense: a group without a
    // title, and a title or member given again in another letter case, count once.
    std::vector<EngineGroup> load() const;
    // Replaces the file by the groups in order. Throws WriteError.
    void save(const std::vector<EngineGroup>& groups) const;

    // The rows of the group's enabled members in catalogue order, which is the order they open in; a member the
    // catalogue no longer holds is passed over.
    static std::vector<std::size_t> memberRows(const EngineGroup& group, const std::vector<SearchEngine>& catalogue);

private:
    std::string m_path;
};

} // namespace ts
