#include "common/timinglog.h"
#include "common/wholefile.h"
#include "tempfolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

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

TEST_F(TimingLogTest, UnsetEmptyOrUnwritableMeansNoLog)
{
    TimingLog::mark("nobody asked");
    ::setenv(TimingLog::kVariable, "", 1);
    TimingLog::mark("nobody asked");
    EXPECT_FALSE(ts::fileExists(temp.file("timing.log")));

    ::setenv(TimingLog::kVariable, temp.file("missing/timing.log").c_str(), 1);
    TimingLog::mark("a log that cannot be opened is no error");
    EXPECT_FALSE(ts::fileExists(temp.file("missing/timing.log")));
}

} // namespace
