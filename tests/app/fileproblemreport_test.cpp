/*
 * Checks that a troubled file is named a single time. One FileProblemReport meets a regular file,
 * a directory, a fifo and a missing path; the first round expects messages, the second, on the
 * same object, expects none from either call.
 */
#include "app/fileproblemreport.h"
#include "tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ts {
namespace {

std::optional<UserMessage> told(const language::MessageKey& message, const std::string& path)
{
    return UserMessage::lookedUp(message, path);
}

TEST(FileProblemReport, NamesTheCauseAndTheFileOnce)
{
    test::TempFolder folder;
    folder.write("config.dat", "[Settings]\n");
    std::filesystem::create_directory(folder.file("folder.dat"));
    ASSERT_EQ(::mkfifo(folder.file("fifo.dat").c_str(), 0600), 0);
    const std::string file = folder.file("config.dat");
    const std::string inTheWay = folder.file("folder.dat");
    const std::string fifo = folder.file("fifo.dat");
    const std::string missing = folder.file("missing.dat");

    FileProblemReport report;
    EXPECT_EQ(report.checkRegular(file), std::nullopt);
    // A missing file is no trouble to this check, and asking does not use up its message:
    // writeFailed below still reports the same path.
    EXPECT_EQ(report.checkRegular(missing), std::nullopt);
    EXPECT_EQ(report.checkRegular(fifo), told(language::kNotARegularFile, fifo));
    EXPECT_EQ(report.writeFailed(file), told(language::kFileNotWritable, file));
    // The cause depends on what lies at the path: a directory is no regular file, while a missing
    // one counts as not writable.
    EXPECT_EQ(report.writeFailed(inTheWay), told(language::kNotARegularFile, inTheWay));
    EXPECT_EQ(report.writeFailed(missing), told(language::kFileNotWritable, missing));

    // Every later failure of the same files stays quiet, whichever way it is found.
    for (const std::string& path : {file, inTheWay, fifo, missing}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(report.writeFailed(path), std::nullopt);
        EXPECT_EQ(report.checkRegular(path), std::nullopt);
    }
}

} // namespace
} // namespace ts
