/*
 * Runs the built tapseek program as a child process without any display variable and judges it by
 * its exit code, its output and its errors. Each test passes an argument string to
 * runWithoutDisplay, which returns all three in a ProgramRun, and then searches the texts for
 * fixed phrases.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Started where there is no display, the program explains what it needs instead of ending in Qt's platform
// error; asked only for its version or its usage, it answers anyway.
namespace {

// An exitCode of -1 means that the run could not be set up or that the child did not exit by
// itself, for instance when a signal ended it.
struct ProgramRun {
    int exitCode;
    std::string output;
    std::string errors;
};

// Reads the whole file and deletes it, so a path can be taken once; a file that cannot be opened
// gives an empty text.
std::string takeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}

ProgramRun runWithoutDisplay(const std::string& arguments)
{
    char errorsPath[] = "/tmp/headlessstart-XXXXXX";
    const int errorsFile = mkstemp(errorsPath);
    if (errorsFile < 0) {
        return {-1, {}, {}};
    }
    // Only the name is needed from here on: the shell opens the file itself for the redirected
    // errors.
    close(errorsFile);
    // The variables are removed for the child alone, so the result is the same inside a desktop
    // session. Output comes through the pipe and errors go to the file, which keeps the two apart.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + std::string(TS_PROGRAM_DIR) +
                                "/tapseek' " + arguments + " 2>'" + errorsPath + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        takeFile(errorsPath);
        return {-1, {}, {}};
    }
    ProgramRun run{-1, {}, {}};
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after pclose, which waits for the child to end, so the error text is complete.
    run.errors = takeFile(errorsPath);
    return run;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(HeadlessStart, SaysWhatItNeedsAndPointsToTheDemo)
{
    const ProgramRun run = runWithoutDisplay("");
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_TRUE(contains(run.errors, "needs a desktop session")) << run.errors;
    EXPECT_TRUE(contains(run.errors, "scripts/demo.sh")) << run.errors;
    EXPECT_FALSE(contains(run.errors, "qt.qpa")) << run.errors;
}

TEST(HeadlessStart, VersionNeedsNoDisplay)
{
    const ProgramRun run = runWithoutDisplay("--version");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(run.output.empty());
    EXPECT_FALSE(contains(run.errors, "desktop session")) << run.errors;
}

// The usage goes to the output when asked for and to the errors after an unknown option; Qt's own options are
// no unknown options, so the start goes on to the display check.
TEST(HeadlessStart, AnswersUsageRequestsAndRefusesUnknownOptions)
{
    // The two flags are compared for equality, so usage text in the wrong stream fails a case just
    // as missing usage does.
    struct Case {
        const char* arguments;
        int exitCode;
        bool usageInOutput;
        bool usageInErrors;
        const char* inErrors;
    };
    const Case cases[] = {
        {"--help", 0, true, false, ""},
        {"-h", 0, true, false, ""},
        {"/USB --help", 0, true, false, ""},
        {"--bogus", 2, false, true, "unknown option \"--bogus\""},
        {"/USB -x", 2, false, true, "unknown option \"-x\""},
        {"-style fusion -reverse /USB", 2, false, false, "needs a desktop session"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runWithoutDisplay(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.errors;
        EXPECT_EQ(contains(run.output, "Usage: tapseek"), c.usageInOutput) << c.arguments << ": " << run.output;
        EXPECT_EQ(contains(run.errors, "Usage: tapseek"), c.usageInErrors) << c.arguments << ": " << run.errors;
        EXPECT_TRUE(contains(run.errors, c.inErrors)) << c.arguments << ": " << run.errors;
        EXPECT_FALSE(contains(run.errors, "qt.qpa")) << c.arguments << ": " << run.errors;
    }
}

TEST(HeadlessStart, UsageNamesTheArgumentsTheProgramTakes)
{
    const ProgramRun run = runWithoutDisplay("--help");
    for (const char* argument : {"/USB", "/developer", "/auto", ".tsc", "--version", "--help"}) {
        EXPECT_TRUE(contains(run.output, argument)) << argument << " in " << run.output;
    }
    EXPECT_TRUE(run.errors.empty()) << run.errors;
}

} // namespace
