/*
 * Checks where a temporary work folder is made and that it goes away with its contents. The
 * fixture points XDG_RUNTIME_DIR at a test folder with a chosen mode, which has to happen before
 * the work folder is constructed. A runtime folder open to everyone must be passed over for
 * another place.
 */
#include "platform/tempworkfolder.h"
#include "tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using ts::platform::TempWorkFolder;
using ts::test::TempFolder;

// Gives 0 when the path cannot be read, so a missing folder fails the comparison with 0700. The
// mask drops the file type bits that st_mode also carries.
mode_t modeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

class TempWorkFolderTest : public ::testing::Test {
protected:
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }
    void useRuntime(const TempFolder& folder, mode_t mode)
    {
        ::chmod(folder.path().c_str(), mode);
        ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
    }
};

TEST_F(TempWorkFolderTest, PrivateFolderUnderRuntimeDirRemovedWithItsFiles)
{
    TempFolder runtime;
    useRuntime(runtime, 0700);
    std::string path;
    {
        const TempWorkFolder work;
        path = work.path();
        // A search backwards from position 0 can only match at the very start, so 0 means that the
        // path begins with the runtime folder.
        EXPECT_EQ(path.rfind(runtime.path(), 0), 0u);
        EXPECT_EQ(modeOf(path), 0700u);
        std::ofstream(work.file("ts.ico")) << "icon";
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(TempWorkFolderTest, SharedRuntimeDirIsNotUsed)
{
    TempFolder shared;
    useRuntime(shared, 0777);
    const TempWorkFolder work;
    EXPECT_NE(work.path().rfind(shared.path(), 0), 0u);
    EXPECT_EQ(modeOf(work.path()), 0700u);
}

// The removal takes the link, never what it leads to.
TEST_F(TempWorkFolderTest, ALinkInTheFolderIsNotFollowedOnRemoval)
{
    TempFolder runtime;
    useRuntime(runtime, 0700);
    TempFolder elsewhere;
    elsewhere.write("keep", "the user's");
    std::string path;
    {
        const TempWorkFolder work;
        path = work.path();
        fs::create_directory_symlink(elsewhere.path(), work.file("planted"));
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(elsewhere.read("keep"), "the user's");
}

} // namespace
