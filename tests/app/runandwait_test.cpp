/*
 * Runs a small shell script through RunAndWait, checks the exit code and the argument the script
 * wrote down, then tries a path that does not exist.
 */
#include "app/runandwait.h"
#include "tempfolder.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using ts::test::TempFolder;

TEST(RunAndWait, RunsTheFileWithItsPathAndGivesTheExitCode)
{
    TempFolder temp;
    temp.write("patch", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/argument\"\nexit 3\n");
    QFile(QString::fromStdString(temp.file("patch"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const ts::RunResult result = ts::RunAndWait(QString::fromStdString(temp.file("patch")));
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(temp.read("argument"), temp.file("patch") + "\n");

    const ts::RunResult missing = ts::RunAndWait(QString::fromStdString(temp.file("nothing")));
    EXPECT_FALSE(missing.started);
    // When nothing was started, code holds the system's error number instead of an exit code.
    EXPECT_EQ(missing.code, ENOENT);
}

} // namespace
