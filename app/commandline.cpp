#include "app/commandline.h"

#include "app/searchrequest.h"

#include <optional>
#include <string_view>

namespace ts {
namespace {

enum class Value { None, Next, NextOrJoined };

struct QtOption {
    std::string_view name;
    Value value;
};

// The options that Qt 6 takes out of the arguments itself (QCoreApplication, QGuiApplication, QApplication and
// the xcb platform); Qt reads each with two dashes as well, and "=" only where marked. They must not be refused,
// and the argument after a value option is Qt's whatever it looks like.
constexpr QtOption kQtOptions[] = {
    {"-platform", Value::Next},
    {"-platformpluginpath", Value::Next},
    {"-platformtheme", Value::Next},
    {"-plugin", Value::Next},
    {"-qwindowgeometry", Value::Next},
    {"-qwindowicon", Value::Next},
    {"-qwindowtitle", Value::Next},
    {"-session", Value::Next},
    {"-style", Value::NextOrJoined},
    {"-stylesheet", Value::NextOrJoined},
    {"-qmljsdebugger", Value::NextOrJoined},
    {"-display", Value::Next},
    {"-geometry", Value::Next},
    {"-title", Value::Next},
    {"-icon", Value::Next},
    {"-name", Value::Next},
    {"-visual", Value::Next},
    {"-reverse", Value::None},
    {"-widgetcount", Value::None},
    {"-testability", Value::None},
    {"-nograb", Value::None},
    {"-dograb", Value::None},
    {"-qdevel", Value::None},
    {"-qdebug", Value::None},
};

struct QtMatch {
    const QtOption* option;
    bool valueFollows; // the value is the next argument, not joined by "="
};

bool joinedForm(std::string_view argument, const QtOption& option)
{
    return option.value == Value::NextOrJoined && argument.size() > option.name.size() &&
           argument.substr(0, option.name.size()) == option.name && argument[option.name.size()] == '=';
}

std::optional<QtMatch> findQtOption(std::string_view argument)
{
    if (argument.substr(0, 2) == "--") {
        argument.remove_prefix(1);
    }
    for (const QtOption& option : kQtOptions) {
        if (argument == option.name) {
            return QtMatch{&option, option.value != Value::None};
        }
        if (joinedForm(argument, option)) {
            return QtMatch{&option, false};
        }
    }
    return std::nullopt;
}

} // namespace

CommandLine::CommandLine(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // "/?" is how Windows programs are asked for their usage.
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            m_request = Request::Usage;
            return;
        }
        if (argument == "--version") {
            m_request = Request::Version;
            return;
        }
        // Switches of the design begin with "/", and a package is a path; neither is an option.
        if (argument.empty() || argument.front() != '-' || searchRequestOfArgument(argument) != SearchRequest::None) {
            continue;
        }
        const std::optional<QtMatch> match = findQtOption(argument);
        if (!match) {
            m_request = Request::UnknownOption;
            m_unknownOption = argument;
            return;
        }
        if (match->valueFollows && i + 1 < argc) {
            m_namesPlatform = m_namesPlatform || match->option->name == "-platform";
            ++i;
        }
    }
}

const char* CommandLine::usage()
{
    return "Usage: tapseek [/USB | /developer | /auto | /quick | /standard | PACKAGE.tsc]\n"
           "       tapseek --version | --help\n"
           "\n"
           "Starts Tapseek in the notification area. When Tapseek runs already, its window\n"
           "opens instead, or the running Tapseek imports the package or runs the search.\n"
           "Only the first argument counts:\n"
           "  /USB          keep settings, catalogue and pictures in the program folder\n"
           "  /developer    also write the main window's texts to lang.ini in the program\n"
           "                folder, as a template for a language file\n"
           "  /auto         the start at log-in: the window stays hidden even where there\n"
           "                is no notification area\n"
           "  /quick        the quick search, as its hotkey does (also --quick); for\n"
           "                desktops where keys are bound to commands, Wayland ones too\n"
           "  /standard     the standard search, as its hotkey does (also --standard)\n"
           "  PACKAGE.tsc   import the search engine of a plugin package\n"
           "  --version     print the version and exit\n"
           "  -h, --help    print this help and exit (also /?)\n"
           "\n"
           "Qt's standard options (-platform, -display, -style, ...) are accepted as well.\n";
}

} // namespace ts
