/*
 * Prepares folders and environment for one run of the test host, starts the host and reads back
 * the files it leaves. Input goes in as settings, catalogue and program files, which tests write
 * before startHost. Results come back by polling: probe.json holds the popup's latest state,
 * report.txt the tagged lines of messages and traces, and the opened folder one record per
 * xdg-open call. The waiting methods repeat such reads until a condition holds, and waitHost or
 * stopHost ends the run.
 */
#include "scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ts::test {
namespace {

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

std::vector<std::string> sortedFiles(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                names.emplace_back(entry->d_name);
            }
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Records each call in a file of its own: the number of arguments, a line break, the first argument. The
// program starts it in the background, so the test may look while it writes: the record appears whole, by a
// rename, under a name that a hidden work file does not take.
constexpr const char* kXdgOpenStandIn = R"sh(#!/bin/sh
dir="$TS_OPENED_DIR"
n=$(ls "$dir" | wc -l)
{ printf '%s\n' "$#"; printf '%s' "$1"; } > "$dir/.call-$$"
mv "$dir/.call-$$" "$dir/$(printf '%04d' "$n")"
)sh";

// Writes the lowest byte first, so 54 becomes 36 00 00 00 in hex. The string must already reach to
// at + 3, since nothing is appended here.
void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

} // namespace

std::string largeBitmap(int width, int height)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // 16, a width of 300 takes exactly 900.
    const auto rowBytes = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Offset 2 takes the
    // size of the whole file, offset 10 the start of the pixels, offset 14 the info header's own
    // size. Fields left at zero include the compression, which means none.
    putLittleEndian(bytes, 2, 54 + pixelBytes);
    putLittleEndian(bytes, 10, 54);
    putLittleEndian(bytes, 14, 40);
    putLittleEndian(bytes, 18, static_cast<std::uint32_t>(width));
    putLittleEndian(bytes, 22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;  // one plane
    bytes[28] = 24; // bits per pixel
    return bytes + std::string(pixelBytes, '\x7f');
}

ScenarioEnvironment::ScenarioEnvironment(const TempFolder& folder)
{
    // The order matters for data/s_img: mkdir creates no parents, so data has to come earlier in
    // the list.
    for (const char* sub : {"home", "config", "runtime", "bin", "opened", "data", "program", "data/s_img"}) {
        mkdir((folder.path() + sub).c_str(), 0700);
    }
    setenv("HOME", (folder.path() + "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder.path() + "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder.path() + "runtime").c_str(), 1);
    setenv("TS_OPENED_DIR", (folder.path() + "opened").c_str(), 1);
    folder.write("bin/xdg-open", kXdgOpenStandIn);
    chmod((folder.path() + "bin/xdg-open").c_str(), 0755);
    // Kept for the destructor, which puts it back so that the bin folders of successive scenarios
    // do not pile up in PATH. The other variables are simply overwritten by the next scenario.
    const char* path = std::getenv("PATH");
    m_oldPath = path != nullptr ? path : "/usr/bin:/bin";
    setenv("PATH", (folder.path() + "bin:" + m_oldPath).c_str(), 1);
}

ScenarioEnvironment::~ScenarioEnvironment()
{
    setenv("PATH", m_oldPath.c_str(), 1);
}

// The members are built in the order the header declares them: folder, environment, display. The
// display therefore starts with the variables already set, and reordering the declarations would
// change that.
Scenario::Scenario(XSession::Options options)
    : m_environment(m_folder), m_x(options), m_dataFolder(m_folder.path() + "data/"),
      m_programFolder(m_folder.path() + "program/")
{
    const std::string module = std::string(TS_PROGRAM_DIR) + "/TS_dll.so";
    if (symlink(module.c_str(), (m_programFolder + "TS_dll.so").c_str()) != 0) {
        throw std::runtime_error("cannot link " + module);
    }
}

Scenario::~Scenario()
{
    // The host is stopped before its report is read, so the trace printed for a failed test is no
    // longer growing.
    stopHost();
    if (testing::Test::HasFailure()) {
        for (const std::string& line : report("trace")) {
            std::fprintf(stderr, "popup saw: %s\n", line.c_str());
        }
        std::fprintf(stderr, "pointer at the end: %d,%d\n", pointer().x(), pointer().y());
    }
}

void Scenario::writeSettings(const std::string& settingsLines) const
{
    m_folder.write("data/config.dat", "[Settings]\n" + settingsLines);
}

void Scenario::writeCatalogue(const std::vector<EngineFixture>& engines) const
{
    std::string text;
    for (const EngineFixture& engine : engines) {
        text += "[" + engine.title + "]\nURL=" + engine.url + "\nStatus=" + (engine.enabled ? "1" : "0") +
                "\nPIC=" + engine.picture + "\nCODING=" + engine.coding + "\n";
        // An engine without keywords gets no KEYWORDS line at all, which is a different input from
        // a line with an empty value.
        if (!engine.keywords.empty()) {
            text += "KEYWORDS=" + engine.keywords + "\n";
        }
        text += "\n";
    }
    m_folder.write("data/se_data.dat", text);
}

void Scenario::writeProgramFile(const std::string& name, const std::string& bytes) const
{
    m_folder.write("program/" + name, bytes);
}

void Scenario::writeDataFile(const std::string& name, const std::string& bytes) const
{
    m_folder.write("data/" + name, bytes);
}

void Scenario::removeOpener()
{
    // A failed ASSERT returns from this method at once, so the flag below is set only when the
    // file is really gone.
    ASSERT_EQ(unlink((m_folder.path() + "bin/xdg-open").c_str()), 0);
    m_openerRemoved = true;
}

void Scenario::writeTool(const std::string& name, const std::string& script) const
{
    m_folder.write("bin/" + name, script);
    chmod((m_folder.path() + "bin/" + name).c_str(), 0755);
}

void Scenario::useShippedLanguageFiles() const
{
    for (const char* name : {"german.tsl", "english.tsl"}) {
        const std::string shipped = std::string(TS_DATA_DIR) + "/" + name;
        if (symlink(shipped.c_str(), (m_programFolder + name).c_str()) != 0) {
            throw std::runtime_error("cannot link " + shipped);
        }
    }
}

void Scenario::startHost(int mode, const std::vector<std::string>& extra)
{
    std::vector<std::string> argv{TS_TESTHOST,
                                  "--program",
                                  m_programFolder,
                                  "--data",
                                  m_dataFolder,
                                  "--mode",
                                  std::to_string(mode),
                                  "--probe",
                                  m_folder.path() + "probe.json",
                                  "--report",
                                  m_folder.path() + "report.txt"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    if (!m_openerRemoved) {
        m_host = spawnProcess(argv, m_folder.path() + "host.log");
        return;
    }
    // The host then searches only the scenario's own folder: a machine with xdg-utils would otherwise give it the
    // real xdg-open.
    const std::string path = std::getenv("PATH");
    setenv("PATH", (m_folder.path() + "bin").c_str(), 1);
    m_host = spawnProcess(argv, m_folder.path() + "host.log");
    setenv("PATH", path.c_str(), 1);
}

// A host that failed tells why (sanitizer reports included) in its log.
int Scenario::waitHost(int timeoutMs)
{
    const int code = waitProcess(m_host, timeoutMs);
    // Cleared whatever the result, so that stopHost, which the destructor calls too, does not act
    // on this process number again.
    m_host = 0;
    if (code != 0) {
        ADD_FAILURE() << "host ended with " << code << ":\n" << readFile(m_folder.path() + "host.log");
    }
    return code;
}

void Scenario::stopHost()
{
    if (m_host != 0) {
        stopProcess(m_host);
        m_host = 0;
    }
}

std::vector<OpenedAddress> Scenario::opened() const
{
    std::vector<OpenedAddress> calls;
    const std::string folder = m_folder.path() + "opened/";
    for (const std::string& name : sortedFiles(folder)) {
        const std::string text = readFile(folder + name);
        const auto nl = text.find('\n');
        calls.push_back({std::atoi(text.substr(0, nl).c_str()), nl == std::string::npos ? "" : text.substr(nl + 1)});
    }
    return calls;
}

std::vector<OpenedAddress> Scenario::waitForOpened(std::size_t count) const
{
    // Running out of time is not reported here: the caller gets the records there are and has to
    // check their number.
    waitFor([&] { return opened().size() >= count; });
    return opened();
}

std::vector<std::string> Scenario::report(const std::string& kind) const
{
    std::vector<std::string> lines;
    std::istringstream in(readFile(m_folder.path() + "report.txt"));
    for (std::string line; std::getline(in, line);) {
        // The blank after the kind is part of the comparison, so "message" does not also pick up
        // the "message-window" and "message-size" lines.
        if (line.rfind(kind + " ", 0) == 0) {
            lines.push_back(line.substr(kind.size() + 1));
        }
    }
    return lines;
}

std::string Scenario::answerMessage(const std::string& keys)
{
    EXPECT_TRUE(waitFor([&] { return reportHas("message"); }));
    // The host writes the window line before the message line, so the number is there once the
    // wait above has succeeded.
    const auto windows = report("message-window");
    const unsigned long box = windows.empty() ? 0 : std::stoul(windows.front());
    EXPECT_TRUE(waitFor([&] { return activeWindow() == box; }))
        << "active: " << activeWindow() << " " << activeWindowName() << ", the message: " << box;
    key(keys);
    EXPECT_EQ(waitHost(), 0);
    const auto messages = report("message");
    return messages.empty() ? std::string() : messages.front();
}

std::optional<QJsonObject> Scenario::probe() const
{
    QFile file(QString::fromStdString(m_folder.path() + "probe.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

QJsonObject Scenario::waitForPopup(const std::function<bool(const QJsonObject&)>& condition) const
{
    std::optional<QJsonObject> state;
    // The probe holds the geometry Qt asked for; clicks and pointer moves must wait until the X server has the
    // window there too, or under load they land beside a window that the window manager has not yet moved or
    // resized.
    const bool found = waitFor([&] {
        // Kept outside the lambda, so that a timeout can still show the last state read, even one
        // that missed the condition. An empty condition accepts the first settled state.
        state = probe();
        return state && (!condition || condition(*state)) && settled(*state);
    });
    EXPECT_TRUE(found) << "popup state not reached; last: "
                       << (state ? QJsonDocument(*state).toJson().toStdString() : std::string("none"));
    return state.value_or(QJsonObject());
}

bool Scenario::settled(const QJsonObject& state) const
{
    const QRect wanted = windowRect(state);
    const auto window = static_cast<unsigned long>(state[QString::fromUtf8("window")].toInteger());
    // Without a size or a window number there is nothing to compare with the X server, so such a
    // state counts as settled.
    if (wanted.isEmpty() || window == 0) {
        return true;
    }
    const std::string info = windowInfo(window);
    return info.find("IsViewable") != std::string::npos && geometryIn(info) == wanted;
}

void Scenario::clickWidget(const QJsonObject& state, const char* name) const
{
    const QRect window = windowRect(state);
    const QRect r = rect(widget(state, name));
    ASSERT_TRUE(r.isValid()) << name;
    // The widget's place is relative to the popup, so the popup's corner is added. With the popup
    // at 100,50 and a widget at 10,20 of size 30x40, whose centre is 24,39, the click lands on
    // 124,89.
    clickAt(window.topLeft() + r.center());
}

} // namespace ts::test
