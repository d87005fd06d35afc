/*
 * Runs the built program through a shell without the display variables and checks its exit code
 * and its output.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

// Started where there is no display, the program explains what it needs instead of ending in Qt's platform
// error; asked only for its version, it answers anyway.
namespace {

struct ProgramRun {
    // -1 when the pipe could not be opened or the shell did not exit normally.
    int exitCode;
    std::string output;
};

ProgramRun runWithoutDisplay(const std::string& arguments)
{
    // QT_QPA_PLATFORM goes too, or an offscreen setting of the test run would stand in for a
    // display. The quotes allow blanks in the folder name; the arguments reach the shell unquoted.
    // Error output is joined in because popen reads only standard output.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + std::string(TS_PROGRAM_DIR) +
                                "/tapseek' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, {}};
    }
    ProgramRun run{-1, {}};
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(HeadlessStart, SaysWhatItNeedsAndPointsToTheDemo)
{
    const ProgramRun run = runWithoutDisplay("");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("needs a desktop session"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scripts/demo.sh"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("qt.qpa"), std::string::npos) << run.output;
}

TEST(HeadlessStart, VersionNeedsNoDisplay)
{
    const ProgramRun run = runWithoutDisplay("--version");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("desktop session"), std::string::npos) << run.output;
}

} // namespace
