/*
 * Checks runAndWait with real scripts in a temporary folder. The result's code has two meanings:
 * the exit code if started is true, an errno value if it is false, so started has to be read
 * first.
 */
#include "platform/runandwait.h"
#include "tempfolder.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using ts::test::TempFolder;

TEST(RunAndWait, RunsTheFileWithItsPathAndGivesTheExitCode)
{
    TempFolder temp;
    // The script writes its first argument to a file beside itself, which shows that runAndWait
    // passes the file's own path as that argument.
    temp.write("patch", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/argument\"\nexit 3\n");
    QFile(QString::fromStdString(temp.file("patch"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const ts::platform::RunResult result = ts::platform::runAndWait(QString::fromStdString(temp.file("patch")));
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(temp.read("argument"), temp.file("patch") + "\n");

    const ts::platform::RunResult missing = ts::platform::runAndWait(QString::fromStdString(temp.file("nothing")));
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.code, ENOENT);
}

// A file without the right to run it, and a folder, are refused before anything starts.
TEST(RunAndWait, WhatCannotRunIsRefused)
{
    TempFolder temp;
    temp.write("plain", "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    // Readable but not executable; had it run anyway, it would leave the file "ran" behind, which
    // the last check looks for.
    QFile(QString::fromStdString(temp.file("plain"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (const std::string& path : {temp.file("plain"), temp.path()}) {
        const ts::platform::RunResult result = ts::platform::runAndWait(QString::fromStdString(path));
        EXPECT_FALSE(result.started) << path;
        EXPECT_EQ(result.code, EACCES) << path;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(temp.file("ran"))));
}

} // namespace
