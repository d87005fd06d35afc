/*
 * Checks ownership and permission rules against real entries on disk: who may change a program or
 * folder, and when a folder counts as private. Both table tests give each row a fresh temporary
 * folder, let make() build the entry with its kind, owner and mode, and then ask the functions
 * under test. Giving entries to other users takes root, so without it the first test is skipped
 * and the second runs just the rows owned by the running user.
 */
#include "common/fileownership.h"
#include "tempfolder.h"
#include "unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {
namespace {

constexpr uid_t kUser = 1000; // the user the check is asked about
constexpr uid_t kRoot = 0;

enum class Kind { File, Folder, LinkToFile, Missing };

// The mode is set by chmod after creation, so the umask has no say in it. A failed ASSERT leaves
// make() alone, not the calling test, which then goes on with a half-made entry.
void make(const test::TempFolder& folder, const std::string& name, Kind kind, uid_t owner, mode_t mode)
{
    const std::string path = folder.file(name);
    switch (kind) {
    case Kind::File:
        folder.write(name, "x");
        break;
    case Kind::Folder:
        std::filesystem::create_directory(path);
        break;
    case Kind::LinkToFile:
        folder.write("target", "x");
        ::chmod(folder.file("target").c_str(), 0755);
        std::filesystem::create_symlink(folder.file("target"), path);
        // Returns before the chmod below, which would follow the link and change the target; owner
        // and mode of such a row therefore have no effect.
        return;
    case Kind::Missing:
        return;
    }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0);
}

TEST(FileOwnership, OnlyRootOrTheUserMayBeAbleToChangeIt)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give files to other users";
    }
    // The write bits of group and others decide the mode rows: 0775 & 0022 leaves 0020 and 0757 &
    // 0022 leaves 0002, both refused, while 0755 & 0022 is 0. The sticky bit of 01777 does not
    // make up for open write bits.
    const struct {
        const char* what;
        Kind kind;
        uid_t owner;
        mode_t mode;
        bool trusted;
    } cases[] = {
        {"root's program", Kind::File, kRoot, 0755, true},
        {"root's folder", Kind::Folder, kRoot, 0755, true},
        {"the user's own program", Kind::File, kUser, 0700, true},
        {"the user's folder, readable by all", Kind::Folder, kUser, 0755, true},
        {"a marker that all may read", Kind::File, kUser, 0644, true},
        {"another user's program", Kind::File, test::kNobody, 0755, false},
        {"another user's folder", Kind::Folder, test::kNobody, 0700, false},
        {"a program the group may write", Kind::File, kRoot, 0775, false},
        {"a program all may write", Kind::File, kUser, 0757, false},
        {"a folder the group may write", Kind::Folder, kUser, 0770, false},
        {"a folder all may write", Kind::Folder, kRoot, 0777, false},
        {"a sticky folder all may write", Kind::Folder, kRoot, 01777, false},
        {"a link to root's program", Kind::LinkToFile, kRoot, 0755, false},
        {"nothing there", Kind::Missing, kRoot, 0755, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        make(folder, "entry", c.kind, c.owner, c.mode);
        EXPECT_EQ(isChangeableOnlyBy(folder.file("entry"), kUser), c.trusted);
    }
}

TEST(FileOwnership, APrivateFolderIsMadeOrClosedButNeverTakenFromSomeoneElse)
{
    const struct {
        const char* what;
        Kind kind;
        uid_t owner;
        mode_t mode;
        bool privateAfter;
    } cases[] = {
        {"missing: made", Kind::Missing, kRoot, 0, true},
        {"the user's own, closed", Kind::Folder, kRoot, 0700, true},
        {"the user's own, open to others: closed", Kind::Folder, kRoot, 0777, true},
        {"another user's, open to all", Kind::Folder, test::kNobody, 0777, false},
        {"another user's, closed", Kind::Folder, test::kNobody, 0700, false},
        {"a file in its place", Kind::File, kRoot, 0600, false},
        {"a link to a folder of the user's own", Kind::LinkToFile, kRoot, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != ::geteuid() && ::geteuid() != 0) {
            continue;
        }
        test::TempFolder folder;
        make(folder, "run", c.kind, c.owner, c.mode);
        const std::string path = folder.file("run");
        struct stat before {};
        const bool existed = ::lstat(path.c_str(), &before) == 0;

        EXPECT_EQ(makePrivateFolder(path), c.privateAfter);
        EXPECT_EQ(isPrivateFolder(path), c.privateAfter);
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // Only refused entries must keep their mode: an own folder at 0777 is meant to change, and
        // a missing one has no earlier mode to compare.
        if (existed && !c.privateAfter) {
            EXPECT_EQ(after.st_mode, before.st_mode) << "someone else's entry is left as it was";
        }
    }
}

TEST(FileOwnership, MissingParentsAreMadeToo)
{
    test::TempFolder folder;
    // Neither a nor a/b exists in the fresh folder, so one call has to make three levels.
    EXPECT_TRUE(makePrivateFolder(folder.file("a/b/tapseek")));
    EXPECT_TRUE(isPrivateFolder(folder.file("a/b/tapseek")));
}

} // namespace
} // namespace ts
