/*
 * Checks that StampFolder, opened once on a folder, gives for a name the same stamp as fileStamp
 * does for the joined path. The cases run from plain files, links and subfolders to missing names,
 * a file swapped after opening, and a folder that does not exist.
 */
#include "common/stampfolder.h"
#include "tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace ts {
namespace {

// Whatever way the folder takes to a name, the stamp is the one of the path: the same file, the same answer.
TEST(StampFolder, GivesTheStampOfThePathForEveryKindOfName)
{
    test::TempFolder root;
    std::filesystem::create_directory(root.file("pics"));
    std::filesystem::create_directory(root.file("pics/sub"));
    root.write("pics/plain.png", "plain");
    root.write("pics/sub/inner.png", "inner");
    root.write("outside.png", "outside");
    std::filesystem::create_symlink(root.file("outside.png"), root.file("pics/link.png"));
    // The trailing slash matters, since names are appended to this string directly.
    const std::string folder = root.file("pics/");
    const StampFolder stamps(folder);

    struct Case {
        const char* name;
        bool regularFile;
    };
    // An empty name leaves the path of the folder itself, which is a directory and has no stamp,
    // just like sub.
    const Case cases[] = {
        {"plain.png", true},
        {"link.png", true},
        {"sub/inner.png", true},
        {"../outside.png", true},
        {"missing.png", false},
        {"sub", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::optional<FileStamp> byPath = fileStamp(folder + c.name);
        // The expected outcome is stated separately, so two empty answers cannot pass for
        // agreement on a file that exists.
        EXPECT_EQ(byPath.has_value(), c.regularFile) << c.name;
        EXPECT_EQ(stamps.stamp(c.name), byPath) << c.name;
    }
    // A lookup relative to an open folder, such as openat, would ignore the folder for an absolute
    // name and find the outside file.
    const std::string absolute = root.file("outside.png");
    EXPECT_EQ(stamps.stamp(absolute), fileStamp(folder + absolute)) << "an absolute name is appended, as by path";
}

// A file replaced after the folder was opened is seen as it is now.
TEST(StampFolder, SeesAFileReplacedSinceTheFolderWasOpened)
{
    test::TempFolder root;
    root.write("a.png", "first");
    const StampFolder stamps(root.path());
    const std::optional<FileStamp> before = stamps.stamp("a.png");
    // The new file is written beside the old one and then renamed over it, so the name leads to a
    // different file of 14 bytes instead of 5.
    root.write("b.png", "second, longer");
    std::filesystem::rename(root.file("b.png"), root.file("a.png"));
    const std::optional<FileStamp> after = stamps.stamp("a.png");
    // Stops the test here if a stamp is absent, because the next line dereferences both.
    ASSERT_TRUE(before && after);
    EXPECT_NE(*after, *before);
    EXPECT_EQ(after, fileStamp(root.file("a.png")));
}

TEST(StampFolder, FolderThatIsNotThereHasNoStamps)
{
    test::TempFolder root;
    // Opening a missing folder is no error: stamps are empty, and path still joins the names.
    const StampFolder stamps(root.file("gone/"));
    EXPECT_FALSE(stamps.stamp("a.png"));
    EXPECT_EQ(stamps.path("a.png"), root.file("gone/a.png"));
}

} // namespace
} // namespace ts
