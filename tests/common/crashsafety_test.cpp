// Saves of config.dat and se_data.dat must leave a whole file, old or new, whatever happens during the save:
// the saving process killed at any moment, or the disk running full.
#include "catalogue/cataloguefile.h"
#include "common/inifile.h"
#include "common/settingsfile.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "crashwrites.h"
#include "tempfolder.h"
#include "unprivileged.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace cw = ts::test::crashwrites;
using ts::test::TempFolder;

constexpr int kRoundsPerFile = 500;

// The writer program, started once per test; it forks one writer per round, which the test kills.
class WriterProgram {
public:
    WriterProgram(const std::string& mode, const std::string& folder)
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0) {
            return;
        }
        if (::pipe2(output, O_CLOEXEC) != 0) {
            ::close(input[0]);
            ::close(input[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const std::string program = TS_CRASHWRITER;
        std::vector<char*> args = {const_cast<char*>(program.c_str()), const_cast<char*>(mode.c_str()),
                                   const_cast<char*>(folder.c_str()), nullptr};
        std::vector<std::string> environment = writerEnvironment();
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, args.data(), envp.data()) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_commands = input[1];
        m_reports = output[0];
    }
    WriterProgram(const WriterProgram&) = delete;
    WriterProgram& operator=(const WriterProgram&) = delete;
    ~WriterProgram()
    {
        if (m_writer > 0) {
            ::kill(m_writer, SIGKILL);
        }
        // The end of its input ends the program once the writer is reaped.
        ::close(m_commands);
        ::close(m_reports);
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }

    bool started() const { return m_pid > 0 && m_commands >= 0 && m_reports >= 0; }

    // Starts a writer and blocks until it is about to save for the first time.
    bool startWriter()
    {
        m_writer = -1;
        m_lastSaved = 0;
        const std::string command = "start\n";
        if (::write(m_commands, command.data(), command.size()) != static_cast<ssize_t>(command.size())) {
            return false;
        }
        bool ready = false;
        while (m_writer <= 0 || !ready) {
            const auto line = nextLine();
            if (!line) {
                return false;
            }
            // The writer may have reported saves before the program got to report its number.
            if (line->rfind("P ", 0) == 0) {
                m_writer = static_cast<pid_t>(std::stol(line->substr(2)));
            } else if (*line == "R") {
                ready = true;
            } else {
                m_lastSaved = std::stol(*line);
            }
        }
        return true;
    }

    struct Outcome {
        bool killedBySignal = false;
        long lastSaved = 0; // 0: none
    };

    // Kills the writer, waits until it is gone and tells what it reported before.
    Outcome killWriter()
    {
        ::kill(m_writer, SIGKILL);
        m_writer = -1;
        Outcome outcome;
        for (auto line = nextLine(); line; line = nextLine()) {
            if (line->rfind("D ", 0) == 0) {
                outcome.killedBySignal = std::stoi(line->substr(2)) == SIGKILL;
                break;
            }
            m_lastSaved = std::stol(*line);
        }
        outcome.lastSaved = m_lastSaved;
        return outcome;
    }

private:
    // A killed writer never reaches the leak check, which would only slow down every fork.
    static std::vector<std::string> writerEnvironment()
    {
        std::vector<std::string> environment;
        std::string asanOptions = "detect_leaks=0";
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.rfind("ASAN_OPTIONS=", 0) == 0) {
                asanOptions = text.substr(std::strlen("ASAN_OPTIONS=")) + ":" + asanOptions;
            } else {
                environment.push_back(text);
            }
        }
        environment.push_back("ASAN_OPTIONS=" + asanOptions);
        return environment;
    }

    std::optional<std::string> nextLine()
    {
        for (auto nl = m_output.find('\n'); nl == std::string::npos; nl = m_output.find('\n')) {
            char buffer[4096];
            ssize_t n = 0;
            do {
                n = ::read(m_reports, buffer, sizeof buffer);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) {
                return std::nullopt;
            }
            m_output.append(buffer, static_cast<std::size_t>(n));
        }
        const auto nl = m_output.find('\n');
        std::string line = m_output.substr(0, nl);
        m_output.erase(0, nl + 1);
        return line;
    }

    pid_t m_pid = -1;
    pid_t m_writer = -1;
    long m_lastSaved = 0;
    int m_commands = -1;
    int m_reports = -1;
    std::string m_output;
};

// A tmpfs of its own, mounted for one test and gone with it.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const std::string& options) : m_folder(folder)
    {
        ::mkdir(folder.c_str(), 0700);
        m_mounted = ::mount("tapseek-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
        m_error = m_mounted ? 0 : errno;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk()
    {
        if (m_mounted) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
        }
    }

    bool mounted() const { return m_mounted; }
    std::string error() const { return std::strerror(m_error); }
    // Ends with "/".
    std::string path() const { return m_folder + "/"; }

private:
    std::string m_folder;
    bool m_mounted = false;
    int m_error = 0;
};

// Sees the temporary file of a save appear, so that some kills can be aimed into the save itself.
class SaveWatch {
public:
    SaveWatch(const std::string& folder, std::string fileName) : m_prefix(std::move(fileName) + ".")
    {
        m_fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;
    ~SaveWatch()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    bool works() const { return m_fd >= 0; }

    // Blocks until a temporary file of a save is made; false when none comes within the time.
    bool waitForSave(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        alignas(inotify_event) char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd poller{m_fd, POLLIN, 0};
            if (::poll(&poller, 1, 50) <= 0) {
                continue;
            }
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t offset = 0; offset < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                if (event->len > 0 && std::string(event->name).rfind(m_prefix, 0) == 0) {
                    return true;
                }
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

private:
    std::string m_prefix;
    int m_fd = -1;
};

void spinFor(std::chrono::microseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Which generation the file holds, or -1 when it is not one of them whole.
long configGeneration(const std::string& folder)
{
    const ts::IniDocument document = ts::IniFile(folder + ts::SettingsFile::kFileName).load();
    const ts::IniSection* section = document.findSection(ts::SettingsFile::kSection);
    if (section == nullptr || section->keys().size() != static_cast<std::size_t>(cw::kConfigKeys)) {
        return -1;
    }
    const std::string first = ts::IniFile::profileValue(section->rawValue(cw::configKey(0)).value_or(""));
    const long generation = first.size() > 1 ? std::strtol(first.c_str() + 1, nullptr, 10) : -1;
    for (int i = 0; i < cw::kConfigKeys; ++i) {
        const auto raw = section->rawValue(cw::configKey(i));
        if (!raw || ts::IniFile::profileValue(*raw) != cw::configValue(i, generation)) {
            return -1;
        }
    }
    return generation;
}

bool sameEngines(const std::vector<ts::SearchEngine>& a, const std::vector<ts::SearchEngine>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].title != b[i].title || a[i].url != b[i].url || a[i].picture != b[i].picture ||
            a[i].coding != b[i].coding || a[i].enabled != b[i].enabled) {
            return false;
        }
    }
    return true;
}

long catalogueGeneration(const std::string& folder, const std::vector<long>& candidates)
{
    const std::vector<ts::SearchEngine> loaded = ts::CatalogueFile(folder).load();
    for (const long generation : candidates) {
        if (sameEngines(loaded, cw::catalogueEngines(generation))) {
            return generation;
        }
    }
    return -1;
}

void save(bool isConfig, const std::string& folder, long generation)
{
    if (isConfig) {
        cw::saveConfig(ts::IniFile(folder + ts::SettingsFile::kFileName), generation);
    } else {
        ts::CatalogueFile(folder).writeBack(cw::catalogueEngines(generation));
    }
}

// Temporary files of killed saves; they are never read, and removing them keeps the folder small.
int removeLeftovers(const std::string& folder, const std::string& fileName)
{
    int count = 0;
    for (const std::string& name : ts::test::folderEntries(folder)) {
        if (name.rfind(fileName + ".", 0) == 0) {
            ::unlink((folder + name).c_str());
            ++count;
        }
    }
    return count;
}

struct KillCase {
    const char* mode;
    const char* fileName;
};

// Test names show the case, not the bytes of the parameter.
void PrintTo(const KillCase& param, std::ostream* out)
{
    *out << param.mode;
}

class KilledWriterTest : public ::testing::TestWithParam<KillCase> {};

// Half the kills fall at random within two save times after the writer is ready: before, during and between
// saves. The other half follow the creation of a temporary file closely, inside the writing. Only the outcome
// is checked, never the timing: any moment must leave the old or the new generation whole.
TEST_P(KilledWriterTest, FileIsAlwaysTheOldOrTheNewGenerationWhole)
{
    const KillCase& param = GetParam();
    const bool isConfig = std::string(param.mode) == "config";
    const TempFolder base;
    // A kill is survived by the rename alone, on any file system; a memory disk spares the syncs of every save,
    // which are for power failures. Without permission to mount, the plain temporary folder serves as well.
    const SmallDisk disk(base.file("disk"), "size=16m,mode=0700");
    const std::string folderPath = disk.mounted() ? disk.path() : base.path();

    const auto calibrationStart = std::chrono::steady_clock::now();
    constexpr int kCalibrationSaves = 10;
    for (int i = 0; i < kCalibrationSaves; ++i) {
        save(isConfig, folderPath, 0);
    }
    const auto saveTime = (std::chrono::steady_clock::now() - calibrationStart) / kCalibrationSaves;
    const auto window =
        std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2) + std::chrono::microseconds(300);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, window.count());
    // Every other kill follows the moment a temporary file appears by a short spin, to land inside the writing.
    std::uniform_int_distribution<long> aim(0, 400);
    SCOPED_TRACE("random seed " + std::to_string(seed));

    long previous = 0;
    int unfinishedSaves = 0;
    int newestFound = 0;
    WriterProgram program(param.mode, folderPath);
    ASSERT_TRUE(program.started());
    for (int round = 0; round < kRoundsPerFile; ++round) {
        const bool aimed = round % 2 == 1;
        SaveWatch watch(folderPath, param.fileName);
        ASSERT_TRUE(!aimed || watch.works());
        ASSERT_TRUE(program.startWriter()) << "no writer started";
        if (aimed) {
            ASSERT_TRUE(watch.waitForSave(std::chrono::seconds(10))) << "the writer made no temporary file";
            spinFor(std::chrono::microseconds(aim(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        }
        const WriterProgram::Outcome outcome = program.killWriter();
        ASSERT_TRUE(outcome.killedBySignal) << "the writer ended by itself";
        const long saved = outcome.lastSaved;

        // Before its first save the writer found what the last round left.
        const std::vector<long> candidates =
            saved == 0 ? std::vector<long>{previous, 1} : std::vector<long>{saved, saved + 1};
        const long found = isConfig ? configGeneration(folderPath) : catalogueGeneration(folderPath, candidates);
        ASSERT_TRUE(found == candidates[0] || found == candidates[1])
            << "round " << round << ": the file holds generation " << found << " after " << saved
            << " finished saves (-1: not a whole generation)";
        newestFound += found == candidates[1] ? 1 : 0;
        unfinishedSaves += removeLeftovers(folderPath, param.fileName);
        previous = found;
    }
    std::cout << "[ info     ] " << kRoundsPerFile << " kills, half within " << window.count()
              << " us of the start, half aimed at a save; the newest generation found " << newestFound << " times, "
              << unfinishedSaves << " saves cut off before the rename\n";
}

INSTANTIATE_TEST_SUITE_P(Files, KilledWriterTest,
                         ::testing::Values(KillCase{"config", ts::SettingsFile::kFileName},
                                           KillCase{"catalogue", ts::CatalogueFile::kFileName}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.mode); });

std::string readBytes(const std::string& path)
{
    return ts::readWholeFile(path).value_or("<missing>");
}

struct FullDiskCase {
    const char* name;
    const char* mountOptions;
    bool isConfig;
    bool roomForSmallSaves; // false when no file can be made at all
};

void PrintTo(const FullDiskCase& param, std::ostream* out)
{
    *out << param.name;
}

class FullDiskTest : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDiskTest, SaveFailsWithWriteErrorAndKeepsTheOldFile)
{
    const FullDiskCase& param = GetParam();
    const TempFolder folder;
    const SmallDisk disk(folder.file("disk"), param.mountOptions);
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    }
    const std::string fileName = param.isConfig ? ts::SettingsFile::kFileName : ts::CatalogueFile::kFileName;
    const std::string path = disk.path() + fileName;
    const std::string old = param.isConfig ? "[Settings]\nlang=0\nICount=8\n"
                                           : "[Google]\nURL=https://www.google.com/search?q=[KEY]\nStatus=1\n";
    {
        std::ofstream out(path, std::ios::binary);
        out << old;
    }

    try {
        if (param.isConfig) {
            ts::IniFile(path).writeText(ts::SettingsFile::kSection, "STD_URL", std::string(256 * 1024, 'u'));
        } else {
            std::vector<ts::SearchEngine> engines = cw::catalogueEngines(1);
            engines.resize(10000, engines.front());
            for (std::size_t i = 0; i < engines.size(); ++i) {
                engines[i].title = "Engine " + std::to_string(i);
            }
            ts::CatalogueFile(disk.path()).writeBack(engines);
        }
        FAIL() << "the save reported success on a full disk";
    } catch (const ts::WriteError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(std::string(error.what()), "nach " + path + " kann nicht geschrieben werden");
    }
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(ts::test::folderEntries(disk.path()), std::vector<std::string>{fileName}) << "a temporary file is left";

    // The program goes on: once there is room again, the next save works.
    if (param.roomForSmallSaves) {
        ts::IniFile(path).writeText("After", "k", "1");
        EXPECT_EQ(ts::IniFile(path).readText("After", "k", ""), "1");
        EXPECT_EQ(readBytes(path).rfind(old, 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FullDiskTest,
    ::testing::Values(FullDiskCase{"ConfigLargerThanTheDisk", "size=64k,mode=0700", true, true},
                      FullDiskCase{"CatalogueLargerThanTheDisk", "size=64k,mode=0700", false, true},
                      // The root folder and the old file use the only two inodes: no temporary file can be made.
                      FullDiskCase{"ConfigWithoutAFreeInode", "size=1m,nr_inodes=2,mode=0700", true, false}),
    [](const ::testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.name); });

} // namespace
