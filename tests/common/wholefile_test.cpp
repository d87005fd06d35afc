/*
 * Checks reading whole files, replacing them through a temporary file that is renamed over the
 * target, and clearing away temporary files left behind. Tests that write list the folder
 * afterwards, so a leftover shows as an extra name. Failures that root would not meet are provoked
 * in a child process by runUnprivileged, which hands an exception back as text. Tests that need a
 * file of another user are skipped unless run as root.
 */
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "tempfolder.h"
#include "unprivileged.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ts {
namespace {

using test::folderEntries;
using test::permissionBits;

// Stands for the file before a write; it must differ from the "new" the tests write, or a kept
// file could not be told from a replaced one.
const std::string kOldContent = "[Settings]\r\nlang=1\r\n; kept\r\n";

// The exact wording a WriteError carries, with the path the caller gave and not that of the
// temporary file. A change of the wording must be made here too.
std::string failureMessage(const std::string& path)
{
    return "nach " + path + " kann nicht geschrieben werden";
}

TEST(WholeFile, ReadsEveryByteAndNothingForAMissingFile)
{
    test::TempFolder folder;
    // The length is given because the literal holds a zero byte; without it the string would end
    // after "a".
    const std::string bytes("a\0b\r\n\xFF\xE4", 7);
    folder.write("data", bytes);
    EXPECT_EQ(readWholeFile(folder.file("data")), bytes);
    EXPECT_EQ(readWholeFile(folder.file("missing")), std::nullopt);
}

TEST(WholeFile, ReadsFilesOfEverySizeWhole)
{
    test::TempFolder folder;
    // Size 0 must give an empty string, not nullopt, which means the file could not be read. The
    // sizes around 65536 catch a reader that loses or repeats a byte where one block of that size
    // ends.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{700001}}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // The pattern repeats only after 2048 bytes, so data shifted by less than that
            // differs: i = 2 gives 32, i = 3 gives 49.
            bytes[i] = static_cast<char>((i * 131) >> 3);
        }
        folder.write("data", bytes);
        EXPECT_EQ(readWholeFile(folder.file("data")), bytes) << size << " bytes";
    }
}

// Files in /proc tell a size of 0 and still have content.
TEST(WholeFile, ReadsAFileThatTellsNoSize)
{
    const std::optional<std::string> status = readWholeFile("/proc/self/status");
    // An assertion that ends the test, because the next lines dereference the optional.
    ASSERT_TRUE(status.has_value());
    // rfind with position 0 looks at the start alone, so this asks whether the text begins with
    // "Name:".
    EXPECT_EQ(status->rfind("Name:", 0), 0U);
    EXPECT_EQ(status->back(), '\n');
}

TEST(WholeFile, FileExistsOnlyForRegularFiles)
{
    test::TempFolder folder;
    folder.write("file", "x");
    std::filesystem::create_directory(folder.file("sub"));
    EXPECT_TRUE(fileExists(folder.file("file")));
    EXPECT_FALSE(fileExists(folder.file("sub")));
    EXPECT_FALSE(fileExists(folder.file("missing")));
}

TEST(WholeFile, CreatesANewFileWithUsualPermissionsAndNoLeftovers)
{
    test::TempFolder folder;
    writeWholeFile(folder.file("config.dat"), kOldContent);
    EXPECT_EQ(folder.read("config.dat"), kOldContent);
    EXPECT_EQ(permissionBits(folder.file("config.dat")), 0644u);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"config.dat"});
}

TEST(WholeFile, ReplacedFileKeepsItsPermissionBits)
{
    // The replacement is a new file with a mode of its own, so the old bits must be carried over.
    // None of these modes is the 0644 a new file gets, so a default would show.
    for (const mode_t mode : {0600u, 0640u, 0755u}) {
        SCOPED_TRACE(mode);
        test::TempFolder folder;
        folder.write("config.dat", kOldContent);
        ::chmod(folder.file("config.dat").c_str(), mode);

        writeWholeFile(folder.file("config.dat"), "new");

        EXPECT_EQ(folder.read("config.dat"), "new");
        EXPECT_EQ(permissionBits(folder.file("config.dat")), mode);
        EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"config.dat"});
    }
}

TEST(WholeFile, WriteIntoAMissingFolderRaisesTheWriteError)
{
    test::TempFolder folder;
    const std::string path = folder.file("missing/config.dat");
    try {
        writeWholeFile(path, "x");
        // Reached only when nothing was thrown. The catch replaces EXPECT_THROW because the
        // message and the path are checked as well.
        FAIL() << "no error raised";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()), failureMessage(path));
        EXPECT_EQ(e.path(), path);
    }
    EXPECT_TRUE(folderEntries(folder.path()).empty());
}

// The temporary file is made and written; only the rename fails, because a folder stands in the way.
TEST(WholeFile, FailedRenameRemovesTheTemporaryFile)
{
    test::TempFolder folder;
    std::filesystem::create_directory(folder.file("config.dat"));
    folder.write("config.dat/inside", "x");

    EXPECT_THROW(writeWholeFile(folder.file("config.dat"), "new"), WriteError);

    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"config.dat"});
    EXPECT_EQ(folder.read("config.dat/inside"), "x");
}

TEST(WholeFile, ReadOnlyFolderRaisesTheWriteErrorAndKeepsTheOldFile)
{
    test::TempFolder folder;
    // Without this the child could not reach the inner folder at all, and the write would fail for
    // the wrong reason with the same message.
    test::makeTraversable(folder.path());
    const std::string readOnly = folder.file("ro");
    std::filesystem::create_directory(readOnly);
    const std::string path = readOnly + "/config.dat";
    // The file goes in before the folder loses its write bit; an ordinary user running the tests
    // could not create it afterwards.
    folder.write("ro/config.dat", kOldContent);
    ::chmod(readOnly.c_str(), 0555);

    // The child works on a copy of this process's memory, so the captures are readable there, but
    // only the returned text comes back. "written" would mean that no error was raised.
    const std::string report = test::runUnprivileged([&] {
        writeWholeFile(path, "new");
        return std::string("written");
    });

    EXPECT_EQ(report, "exception: " + failureMessage(path));
    EXPECT_EQ(folder.read("ro/config.dat"), kOldContent);
    EXPECT_EQ(folderEntries(readOnly), std::vector<std::string>{"config.dat"});
}

// In a sticky folder the temporary file can be made, but another user's file cannot be replaced: the
// failure comes after the temporary file exists, which must then go.
TEST(WholeFile, FailureAfterTheTemporaryFileWasMadeLeavesNoTemporaryFile)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user";
    }
    test::TempFolder folder;
    test::makeTraversable(folder.path());
    const std::string sticky = folder.file("sticky");
    std::filesystem::create_directory(sticky);
    ::chmod(sticky.c_str(), 01777);
    const std::string path = sticky + "/config.dat";
    folder.write("sticky/config.dat", kOldContent);

    // The child may create files here, but in a sticky folder only the owner of the file, the
    // owner of the folder or root may rename over an entry.
    const std::string report = test::runUnprivileged([&] {
        writeWholeFile(path, "new");
        return std::string("written");
    });

    EXPECT_EQ(report, "exception: " + failureMessage(path));
    EXPECT_EQ(folder.read("sticky/config.dat"), kOldContent);
    EXPECT_EQ(folderEntries(sticky), std::vector<std::string>{"config.dat"});
}

// A write that was cut short (the program killed, the disk full) may have left its temporary file behind; only
// such files of this user go, never a file the user named alike.
TEST(WholeFile, StaleTemporaryFilesOfOurOwnAreRemoved)
{
    // What goes has a name before .dat, .png or .bmp, then a dot and exactly six letters or
    // digits. "backup" has six letters too and stays; each suffix that goes holds a capital
    // letter.
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"config.dat.Ab3xQz", true}, {"se_data.dat.9fK2lm", true},  {"Google.png.aZ0000", true},
        {"Wiki.bmp.QQQQQQ", true},   {"se_data.dat.backup", false}, {"config.dat", false},
        {"se_data.dat", false},      {"config.dat.Ab3xQ", false},   {"config.dat.Ab3xQzz", false},
        {"notes.txt.Ab3xQz", false}, {"config.dat.Ab-xQz", false},  {".dat.Ab3xQz", false},
    };
    test::TempFolder folder;
    std::vector<std::string> kept;
    for (const auto& c : cases) {
        folder.write(c.name, "x");
        if (!c.removed) {
            kept.push_back(c.name);
        }
    }
    // The name fits the pattern, so only the file type spares it.
    std::filesystem::create_directory(folder.file("s_img.Ab3xQz.dat.Ab3xQz"));
    kept.push_back("s_img.Ab3xQz.dat.Ab3xQz"); // a folder is never a temporary file
    // A type check that follows links would see the regular file config.dat here and remove the
    // link.
    std::filesystem::create_symlink(folder.file("config.dat"), folder.file("link.dat.Ab3xQz"));
    kept.push_back("link.dat.Ab3xQz");
    // folderEntries returns its names sorted, so the expected list must be sorted too.
    std::sort(kept.begin(), kept.end());

    removeStaleTemporaryFiles(folder.path());

    EXPECT_EQ(folderEntries(folder.path()), kept);
}

TEST(WholeFile, AnotherUsersTemporaryFileStays)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user";
    }
    test::TempFolder folder;
    folder.write("config.dat.Ab3xQz", "x");
    // The name fits the pattern, so only the owner spares the file. Root could delete it, so
    // permissions alone would not keep it.
    ASSERT_EQ(::chown(folder.file("config.dat.Ab3xQz").c_str(), test::kNobody, test::kNobody), 0);
    removeStaleTemporaryFiles(folder.path());
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"config.dat.Ab3xQz"});
}

// Opening a FIFO for reading waits for a writer; the program would hang at start with the instance lock held.
TEST(WholeFile, NeverReadsAFifoOrADevice)
{
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(readWholeFile(folder.file("fifo")), std::nullopt);
    // This device never reports an end, so a read up to the end would not return.
    EXPECT_EQ(readWholeFile("/dev/zero"), std::nullopt);
    EXPECT_TRUE(isNotARegularFile(folder.file("fifo")));
    EXPECT_TRUE(isNotARegularFile("/dev/zero"));
    // Not the opposite of fileExists: for a missing file both are false.
    EXPECT_FALSE(isNotARegularFile(folder.file("missing")));
}

TEST(WholeFile, ALinkLoopIsAWriteError)
{
    test::TempFolder folder;
    std::filesystem::create_symlink("b", folder.file("a"));
    std::filesystem::create_symlink("a", folder.file("b"));
    EXPECT_THROW(writeWholeFile(folder.file("a"), "x"), WriteError);
    // Both links must still be there, neither replaced by a file.
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"a", "b"}));
}

TEST(WholeFile, ALinkToAFileNotYetThereMakesTheFile)
{
    test::TempFolder folder;
    // The target is relative and counts from the link's folder, not from the working folder.
    std::filesystem::create_symlink("real.dat", folder.file("se_data.dat"));
    writeWholeFile(folder.file("se_data.dat"), "new");
    // A rename onto the link's own name would put a file in its place, so the link has to be
    // followed first.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("se_data.dat")));
    EXPECT_EQ(folder.read("real.dat"), "new");
}

} // namespace
} // namespace ts
