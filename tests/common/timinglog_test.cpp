#include "common/timinglog.h"
#include "common/wholefile.h"
#include "tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

using ts::TimingLog;

class TimingLogTest : public ::testing::Test {
protected:
    void TearDown() override { ::unsetenv(TimingLog::kVariable); }

    ts::test::TempFolder temp;
};

TEST_F(TimingLogTest, MarksAppendStampedLinesInOrder)
{
    const std::string path = temp.file("timing.log");
    ::setenv(TimingLog::kVariable, path.c_str(), 1);
    TimingLog::mark("popup built");
    TimingLog::mark("popup painted");

    std::istringstream lines(ts::readWholeFile(path).value_or(""));
    long long first = 0;
    long long second = 0;
    long pid = 0;
    std::string label;
    ASSERT_TRUE(lines >> first >> pid && std::getline(lines, label));
    EXPECT_EQ(pid, static_cast<long>(::getpid()));
    EXPECT_EQ(label, " popup built");
    ASSERT_TRUE(lines >> second >> pid && std::getline(lines, label));
    EXPECT_EQ(label, " popup painted");
    EXPECT_LE(first, second); // one monotonic clock for the program, the module and the benchmark
    EXPECT_FALSE(lines >> first);
}

// The variable is read at every mark: a program that took it once at start would go on writing after it was
// unset or emptied, and a default place of its own would show up in the working folder.
TEST_F(TimingLogTest, UnsetOrEmptyMeansNoMark)
{
    const std::string path = temp.file("timing.log");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    ::setenv(TimingLog::kVariable, path.c_str(), 1);
    TimingLog::mark("asked");
    ::unsetenv(TimingLog::kVariable);
    TimingLog::mark("unset");
    ::setenv(TimingLog::kVariable, "", 1);
    TimingLog::mark("empty");
    ::setenv(TimingLog::kVariable, path.c_str(), 1);
    TimingLog::mark("asked again");
    std::filesystem::current_path(before);

    std::istringstream lines(ts::readWholeFile(path).value_or(""));
    std::vector<std::string> labels;
    long long stamp = 0;
    long pid = 0;
    for (std::string label; lines >> stamp >> pid && std::getline(lines, label);) {
        labels.push_back(label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{" asked", " asked again"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1); // the log alone
}

TEST_F(TimingLogTest, UnwritableMeansNoLogAndNoError)
{
    ::setenv(TimingLog::kVariable, temp.file("missing/timing.log").c_str(), 1);
    TimingLog::mark("a log that cannot be opened is no error");
    EXPECT_FALSE(ts::fileExists(temp.file("missing")));
}

} // namespace
