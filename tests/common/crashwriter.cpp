// Saves config.dat or se_data.dat over and over in a child process until that is killed. Starting an
// instrumented program for each of a thousand kills would take most of the test's time, so this one stays and
// forks a writer for every line "start" it reads on standard input; it ends at the end of its input.
//   ts_crashwriter config|catalogue <data folder ending in "/">
// Standard output, one line each: "P <pid>" for a writer started, "R" when that writer is about to save for
// the first time, the generation's number after each finished save (1, 2, 3, ...), and "D <signal>" once the
// writer is gone (signal 0 when it ended some other way).
#include "catalogue/cataloguefile.h"
#include "common/inifile.h"
#include "common/settingsfile.h"
#include "crashwrites.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace cw = ts::test::crashwrites;

void report(const std::string& line)
{
    const std::string text = line + "\n";
    // One write, unbuffered: what was reported stands in the pipe even when the writer is killed right after.
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ::_exit(3);
    }
}

[[noreturn]] void writeForever(std::string_view mode, const std::string& folder)
{
    const ts::IniFile config(folder + ts::SettingsFile::kFileName);
    const ts::CatalogueFile catalogue(folder);
    report("R");
    for (long generation = 1;; ++generation) {
        if (mode == "config") {
            cw::saveConfig(config, generation);
        } else {
            catalogue.writeBack(cw::catalogueEngines(generation));
        }
        report(std::to_string(generation));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ts_crashwriter config|catalogue <data folder/>\n");
        return 2;
    }
    const std::string_view mode = argv[1];
    const std::string folder = argv[2];
    for (std::string command; std::getline(std::cin, command);) {
        if (command != "start") {
            continue;
        }
        const pid_t writer = ::fork();
        if (writer < 0) {
            return 1;
        }
        if (writer == 0) {
            writeForever(mode, folder);
        }
        report("P " + std::to_string(writer));
        int status = 0;
        while (::waitpid(writer, &status, 0) < 0 && errno == EINTR) {
        }
        report("D " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    }
    return 0;
}
