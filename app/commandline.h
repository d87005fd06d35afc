#pragma once

#include <string>

namespace ts {

// What the command line asks for before anything starts. It is read before QApplication exists, so that the
// answers need no display; the start itself reads its first argument from what Qt leaves over.
class CommandLine final {
public:
    enum class Request { Start, Version, Usage, UnknownOption };

    CommandLine(int argc, const char* const argv[]);

    Request request() const { return m_request; }
    // The argument that was refused; empty unless the request is UnknownOption.
    const std::string& unknownOption() const { return m_unknownOption; }
    // Whether Qt is told its platform here, which makes a display of the environment unnecessary.
    bool namesPlatform() const { return m_namesPlatform; }

    // English: the language file is chosen only once the program runs.
    static const char* usage();

private:
    Request m_request = Request::Start;
    std::string m_unknownOption;
    bool m_namesPlatform = false;
};

} // namespace ts
