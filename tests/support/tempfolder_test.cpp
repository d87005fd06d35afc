#include "tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ts::test {
namespace {

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Tests link the project's own files into their folders (the shipped language files, for one); taking a folder
// away must leave those files as they were, and must still take away what a test made read-only.
TEST(TempFolder, GoesWithoutTouchingWhatItsLinksPointTo)
{
    TempFolder outside;
    outside.write("shipped.tsl", "text");
    ASSERT_EQ(::chmod(outside.file("shipped.tsl").c_str(), 0644), 0);
    std::string path;
    {
        std::optional<TempFolder> folder(std::in_place);
        path = folder->path();
        std::filesystem::create_directory(folder->file("locked"));
        folder->write("locked/file", "x");
        ASSERT_EQ(::symlink(outside.file("shipped.tsl").c_str(), folder->file("locked/link.tsl").c_str()), 0);
        ASSERT_EQ(::chmod(folder->file("locked").c_str(), 0500), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(modeOf(outside.file("shipped.tsl")), 0644u);
}

} // namespace
} // namespace ts::test
