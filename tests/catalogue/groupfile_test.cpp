/*
 * Pins down how engine groups are kept as text and how a group's members become catalogue rows.
 * The fixture gives each test a temporary folder and reaches the group file there both as raw text
 * and through GroupFile, so the stored form and the loaded form can be checked against each other.
 * The member test needs no folder: it passes a catalogue built in memory to memberRows and
 * compares row indexes.
 */
#include "catalogue/groupfile.h"
#include "tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ts {
namespace {

SearchEngine engine(std::string title, bool enabled = true)
{
    SearchEngine made;
    made.title = std::move(title);
    made.enabled = enabled;
    return made;
}

class GroupFileTest : public ::testing::Test {
protected:
    GroupFile groups() const { return GroupFile(m_folder.path()); }
    void write(const std::string& text) const { m_folder.write(GroupFile::kFileName, text); }
    std::string read() const { return m_folder.read(GroupFile::kFileName); }

private:
    test::TempFolder m_folder;
};

TEST_F(GroupFileTest, GroupsRoundTripAndLeaveTheCatalogueAlone)
{
    // The second group has no keywords, so the expected text has no KEYWORDS line for it. The
    // comma in its title must not split the section name.
    const std::vector<EngineGroup> saved{{"Nachschlagen", {"Wikipedia (de)", "Duden"}, {"n"}},
                                         {"Shops, all", {"eBay.de"}}};
    groups().save(saved);
    EXPECT_EQ(read(), "[Nachschlagen]\nMEMBERS=Wikipedia (de)|Duden\nKEYWORDS=n\n[Shops, all]\nMEMBERS=eBay.de\n");
    const auto loaded = groups().load();
    ASSERT_EQ(loaded.size(), 2u);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(loaded[i].title, saved[i].title);
        EXPECT_EQ(loaded[i].members, saved[i].members);
        EXPECT_EQ(loaded[i].keywords, saved[i].keywords);
    }
}

// A file edited by hand or cut short is read as far as it makes sense, never as an error.
TEST_F(GroupFileTest, DamagedOrHandEditedFilesReadAsFarAsTheyMakeSense)
{
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    };
    // Members are trimmed, empty ones dropped and repeats skipped without regard to case: A || b
    // |a| gives A and b. A section named like an earlier one, [g] after [G], is dropped with its
    // members, and an unclosed [G opens no section, so the line after it belongs to none.
    const std::vector<Case> cases{
        {"", {}},
        {"MEMBERS=A|B\n", {}}, // no section
        {"[G]\n", {{"G", {}}}},
        {"[G]\nMEMBERS=\n", {{"G", {}}}},
        {"[G]\nmembers= A || b |a| \n", {{"G", {"A", "b"}}}},
        {"[G]\nMEMBERS=A\n[g]\nMEMBERS=B\n[H]\nMEMBERS=C", {{"G", {"A"}}, {"H", {"C"}}}},
        {"[  ]\nMEMBERS=A\n[G]\nMEMBERS=\"A|B\"\n", {{"G", {"A", "B"}}}},
        {"[G\nMEMBERS=A\n[H]\r\nMEMBERS=B\r\n", {{"H", {"B"}}}}, // cut short, then saved elsewhere
    };
    for (const Case& each : cases) {
        write(each.text);
        const auto loaded = groups().load();
        ASSERT_EQ(loaded.size(), each.groups.size()) << each.text;
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_EQ(loaded[i].title, each.groups[i].first) << each.text;
            EXPECT_EQ(loaded[i].members, each.groups[i].second) << each.text;
        }
    }
}

// The members open in catalogue order, whatever order the group lists them in; one that left the catalogue or is
// switched off is passed over.
TEST(GroupMembers, EnabledMembersInCatalogueOrder)
{
    const std::vector<SearchEngine> catalogue{engine("Google"), engine("Duden"), engine("Off", false),
                                              engine("Wikipedia (de)")};
    struct Case {
        std::vector<std::string> members;
        std::vector<std::size_t> rows;
    };
    // Rows count from 0 over the whole catalogue, disabled engines included: Off holds row 2 and
    // is skipped, so the last engine stays row 3. Names match without regard to case.
    const std::vector<Case> cases{
        {{"Wikipedia (de)", "Google"}, {0, 3}},
        {{"wikipedia (DE)", "Gone", "Off", "Duden"}, {1, 3}},
        {{"Gone"}, {}},
        {{}, {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(GroupFile::memberRows(EngineGroup{"G", each.members}, catalogue), each.rows);
    }
}

} // namespace
} // namespace ts
