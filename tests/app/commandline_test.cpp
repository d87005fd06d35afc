/*
 * Gives whole argument lists to ts::CommandLine and checks which request it reads from them, which
 * option it reports as unknown and whether a platform is named. Two tests are tables run through
 * parsed(), with the arguments in the failure message. The last hands one list both to CommandLine
 * and to a QApplication, so that what the one accepts as Qt's is held against what the other
 * removes.
 */
#include "app/commandline.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Request = ts::CommandLine::Request;

// Builds the array as main() receives it, with the program name first and a null pointer last that
// the count leaves out: for "/USB" the vector holds three pointers and the count is 2. The array
// ends with this function, so CommandLine must be done with it once it is constructed.
ts::CommandLine parsed(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv{"tapseek"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    return ts::CommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

// The brackets show where each argument begins and ends: the single argument "-my engine.tsc"
// prints as [-my engine.tsc], two separate ones would print as two pairs.
std::string joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments) {
        text += "[" + argument + "]";
    }
    return text;
}

// The order of the arguments matters: "--help" before "--bogus" asks for the usage text, while
// "--bogus" before "--help" is reported as unknown.
TEST(CommandLine, TellsStartAndRequestsAndUnknownOptionsApart)
{
    struct Case {
        std::vector<std::string> arguments;
        Request request;
        // Empty for every request other than UnknownOption; otherwise the argument exactly as it
        // was given, dashes included.
        std::string unknownOption;
    };
    // A word with a leading slash can be an absolute path, so "/home/anna/Google.tsc" is a start
    // and not an unknown option. A leading dash has no such second meaning, and "-my engine.tsc"
    // is refused although it looks like a file name. The program's own long options need exactly
    // two dashes and the right case: "--quick" is accepted, "-quick" and "--Standard" are not.
    // Qt's options are accepted with one dash or two.
    const Case cases[] = {
        {{}, Request::Start, ""},
        {{"/USB"}, Request::Start, ""},
        {{"/usb"}, Request::Start, ""},
        {{"/developer"}, Request::Start, ""},
        {{"/auto"}, Request::Start, ""},
        {{"/quick"}, Request::Start, ""},
        {{"--quick"}, Request::Start, ""},
        {{"/standard"}, Request::Start, ""},
        {{"--standard", "/USB"}, Request::Start, ""},
        {{"-quick"}, Request::UnknownOption, "-quick"},
        {{"--Standard"}, Request::UnknownOption, "--Standard"},
        {{"/home/anna/Google.tsc"}, Request::Start, ""},
        {{"Google.tsc", "whatever follows"}, Request::Start, ""},
        {{"--help"}, Request::Usage, ""},
        {{"-h"}, Request::Usage, ""},
        {{"/?"}, Request::Usage, ""},
        {{"/USB", "/?"}, Request::Usage, ""},
        {{"/USB", "--help"}, Request::Usage, ""},
        {{"--help", "--bogus"}, Request::Usage, ""},
        {{"--version"}, Request::Version, ""},
        {{"/auto", "--version"}, Request::Version, ""},
        {{"--bogus"}, Request::UnknownOption, "--bogus"},
        {{"--bogus", "--help"}, Request::UnknownOption, "--bogus"},
        {{"/USB", "-x"}, Request::UnknownOption, "-x"},
        {{"-"}, Request::UnknownOption, "-"},
        {{"--"}, Request::UnknownOption, "--"},
        {{"-help"}, Request::UnknownOption, "-help"},
        {{"-H"}, Request::UnknownOption, "-H"},
        {{"-version"}, Request::UnknownOption, "-version"},
        {{"-my engine.tsc"}, Request::UnknownOption, "-my engine.tsc"},
        // Qt reads "=" only for a few options and no option with three dashes; it would leave these over.
        {{"-platform=xcb"}, Request::UnknownOption, "-platform=xcb"},
        {{"-display=:0"}, Request::UnknownOption, "-display=:0"},
        {{"---style", "fusion"}, Request::UnknownOption, "---style"},
        {{"-Style", "fusion"}, Request::UnknownOption, "-Style"},
        // Qt's own options, with the argument after a value option taken as the value whatever it looks like.
        {{"-platform", "xcb", "/USB"}, Request::Start, ""},
        {{"-display", ":1"}, Request::Start, ""},
        {{"--display", ":1"}, Request::Start, ""},
        {{"-style", "fusion"}, Request::Start, ""},
        {{"-style=fusion"}, Request::Start, ""},
        {{"--style=fusion"}, Request::Start, ""},
        {{"-stylesheet=/a.qss", "/USB"}, Request::Start, ""},
        {{"-reverse"}, Request::Start, ""},
        {{"--reverse"}, Request::Start, ""},
        {{"-nograb", "-dograb", "-widgetcount", "-testability", "-qdevel", "-qdebug"}, Request::Start, ""},
        {{"-qwindowtitle", "--bogus"}, Request::Start, ""},
        {{"-name", "-x", "-geometry", "10x10+0+0", "-title", "t", "-icon", "i.png", "-visual", "33"},
         Request::Start,
         ""},
        {{"-qmljsdebugger=port:1", "-session", "s", "-plugin", "p"}, Request::Start, ""},
        {{"-platformpluginpath", "/p", "-platformtheme", "t", "-qwindowgeometry", "1x1", "-qwindowicon", "i"},
         Request::Start,
         ""},
        {{"-style"}, Request::Start, ""},
        // A flag or a joined value leaves the next argument alone.
        {{"-reverse", "--bogus"}, Request::UnknownOption, "--bogus"},
        {{"-style=fusion", "--bogus"}, Request::UnknownOption, "--bogus"},
    };
    for (const Case& c : cases) {
        const ts::CommandLine commandLine = parsed(c.arguments);
        // EXPECT lets the loop go on after a mismatch, so one run shows all the rows that differ.
        EXPECT_EQ(commandLine.request(), c.request) << joined(c.arguments);
        EXPECT_EQ(commandLine.unknownOption(), c.unknownOption) << joined(c.arguments);
    }
}

// A platform counts as named only if "-platform" stands where an option is expected and a value
// follows. After "-qwindowtitle" the word is merely the title, and as the last argument it has no
// value. In the row with "-display" the value ":0" has to be stepped over before "-platform" is
// found.
TEST(CommandLine, PlatformNamedOnlyWithAValue)
{
    struct Case {
        std::vector<std::string> arguments;
        bool namesPlatform;
    };
    const Case cases[] = {
        {{}, false},
        {{"-platform", "offscreen"}, true},
        {{"--platform", "xcb"}, true},
        {{"-display", ":0", "-platform", "xcb"}, true},
        {{"-platform"}, false},
        {{"-qwindowtitle", "-platform"}, false},
        {{"-platform=xcb"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.arguments).namesPlatform(), c.namesPlatform) << joined(c.arguments);
    }
}

// Whatever is accepted as Qt's must be what Qt really takes out of the arguments, or it would reach the start as
// its first argument. The options of the xcb platform need a display and are left out here.
TEST(CommandLine, QtTakesTheOptionsThatAreAccepted)
{
    // The first pair selects the offscreen platform, so the application below needs no display.
    // The rest mixes one and two dashes, and values that are joined with "=" or follow separately.
    // "/USB" is not Qt's and has to be left over.
    const std::vector<std::string> arguments{"-platform",
                                             "offscreen",
                                             "--platformtheme",
                                             "none",
                                             "-plugin",
                                             "none",
                                             "-qwindowgeometry",
                                             "1x1",
                                             "-qwindowicon",
                                             "none.png",
                                             "-qwindowtitle",
                                             "t",
                                             "-session",
                                             "s",
                                             "-style",
                                             "fusion",
                                             "--style=fusion",
                                             "-stylesheet",
                                             "none.qss",
                                             "-stylesheet=none.qss",
                                             "-qmljsdebugger=port:1",
                                             "-qmljsdebugger",
                                             "port:1",
                                             "-reverse",
                                             "-qdevel",
                                             "-qdebug",
                                             "/USB"};
    // Stops the test if the list is refused, since comparing with Qt says something only about
    // options that were accepted.
    ASSERT_EQ(parsed(arguments).request(), Request::Start);
    // Qt wants pointers to writable characters, hence the copies. The vector must be complete
    // before any pointer is taken, because growing it could move the strings and leave the
    // pointers dangling.
    std::vector<std::string> copies{"commandline_test"};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& copy : copies) {
        argv.push_back(copy.data());
    }
    argv.push_back(nullptr);
    // QApplication takes the count by reference and lowers it as it removes options, so this must
    // be a variable that lives as long as the application.
    int argc = static_cast<int>(copies.size());
    const QApplication application(argc, argv.data());
    // An option that CommandLine lets through but Qt does not take would show up here between the
    // program name and "/USB".
    EXPECT_EQ(QApplication::arguments(), (QStringList{"commandline_test", "/USB"}));
}

} // namespace
