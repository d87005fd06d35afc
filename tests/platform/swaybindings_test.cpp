// Runs against a real headless sway (tests/wayland/sway_run.py starts it): the user's configuration includes a
// file that binds Ctrl+Alt+e to a command writing a line to user-e.log in the session's folder.
#include "platform/wayland/swaybindings.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ts::platform::SwayBindings;
using ts::test::TempFolder;
using Search = ts::platform::DesktopBindings::Search;
namespace keys = ts::keys;

bool run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Presses Ctrl+Alt and the key with a virtual keyboard.
void press(const char* key)
{
    ASSERT_TRUE(run("wtype", {"-M", "ctrl", "-M", "alt", "-k", key, "-m", "alt", "-m", "ctrl"}));
}

// Whether sway holds a run-time binding of the keys; finding out removes it.
bool bound(const QString& keys)
{
    return run("swaymsg", {"unbindsym " + keys});
}

std::string readFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// sway runs a binding's command on its own; the test waits for what it writes (never for a time).
std::string waitForText(const std::string& path, std::size_t lines)
{
    QElapsedTimer clock;
    clock.start();
    std::string text = readFile(path);
    while (std::count(text.begin(), text.end(), '\n') < static_cast<std::ptrdiff_t>(lines) && clock.elapsed() < 20000) {
        QThread::msleep(50);
        text = readFile(path);
    }
    return text;
}

class SwaySessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("TS_SWAY_SESSION")) {
            GTEST_SKIP() << "needs a headless sway: run through tests/wayland/sway_run.py";
        }
        ASSERT_TRUE(SwayBindings::reachable());
    }
    static std::string session(const char* name)
    {
        return qEnvironmentVariable("TS_SWAY_SESSION").toStdString() + "/" + name;
    }
    // A program that writes its path and arguments down, in a folder of the given name.
    std::string recordingProgram(const std::string& folder, const std::string& log) const
    {
        std::filesystem::create_directory(temp.path() + folder);
        const std::string program = temp.path() + folder + "/tapseek";
        temp.write(folder + "/tapseek", "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> '" + log + "'\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return program;
    }
    TempFolder temp;
};

TEST_F(SwaySessionTest, TheUsersIncludedBindingStaysAndAnswers)
{
    const std::string userLog = session("user-e.log");
    press("e");
    ASSERT_EQ(waitForText(userLog, 1), "pressed\n");
    const std::string program = recordingProgram("plain", temp.file("ran.log"));
    {
        SwayBindings sway(QString::fromStdString(program));
        EXPECT_FALSE(sway.bind(Search::Standard, keys::kDefaultStandardSearch));
        ASSERT_TRUE(sway.bind(Search::Quick, keys::kDefaultQuickSearch));
        press("w");
        EXPECT_EQ(waitForText(temp.file("ran.log"), 2), program + "\n/quick\n");
        press("e");
        EXPECT_EQ(waitForText(userLog, 2), "pressed\npressed\n");
        sway.unbind(Search::Standard);
    } // as at the program's end
    press("e");
    EXPECT_EQ(waitForText(userLog, 3), "pressed\npressed\npressed\n");
    EXPECT_FALSE(bound("Ctrl+Alt+w"));
}

// Folder names that sway's parser or the shell would read as commands: the bound command runs exactly the
// program, or nothing is bound.
TEST_F(SwaySessionTest, HostileProgramFoldersRunExactlyOrBindNothing)
{
    struct Case {
        std::string folder;
        bool bindable;
    };
    const Case cases[] = {
        {"x\";exec touch PWNED;\"", true},
        {"a\\'b;touch PWNED;' $mod $$ \\$mod \\\\, [c] {d}", true},
        {"nl\n\";exec touch PWNED;\"", false},
        {"latin1-\xe9t\xe9\";exec touch PWNED;\"", false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string log = temp.file("ran" + std::to_string(index++) + ".log");
        const std::string program = recordingProgram(c.folder, log);
        // The program learns its own path as text, as QCoreApplication::applicationFilePath() gives it.
        SwayBindings sway(QFile::decodeName(QByteArray::fromStdString(program)));
        const bool boundNow = sway.bind(Search::Quick, keys::kDefaultQuickSearch);
        EXPECT_EQ(boundNow, c.bindable);
        EXPECT_EQ(sway.configurationLine(Search::Quick, keys::kDefaultQuickSearch).isEmpty(), !c.bindable);
        if (boundNow) {
            press("w");
            EXPECT_EQ(waitForText(log, 2), program + "\n/quick\n");
            sway.unbind(Search::Quick);
        }
        EXPECT_FALSE(bound("Ctrl+Alt+w"));
        // sway runs a command, and its shell, in sway's own folder.
        for (const std::string& folder : {session(""), temp.path(), qEnvironmentVariable("HOME").toStdString() + "/"}) {
            EXPECT_FALSE(std::filesystem::exists(folder + "PWNED")) << folder;
        }
    }
}

// The line the settings page shows for sway's configuration file: sway reads it there (its own escapes, its
// variables) and runs exactly the program; the program then counts the combination as bound by the user.
TEST_F(SwaySessionTest, TheConfigurationLineRunsExactlyTheProgram)
{
    const std::string folder = "a\\'b;touch PWNED;' $mod $$ \\$mod \\\\, \"x\" [c] {d}";
    const std::string program = recordingProgram(folder, temp.file("ran.log"));
    auto sway = std::make_unique<SwayBindings>(QString::fromStdString(program));
    const QString line = sway->configurationLine(Search::Quick, keys::kDefaultQuickSearch);
    const std::string added = qEnvironmentVariable("HOME").toStdString() + "/.config/sway/config.d/tapseek.conf";
    {
        QFile file(QString::fromStdString(added));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line.toUtf8() + "\n");
    }
    ASSERT_TRUE(run("swaymsg", {"reload"}));
    EXPECT_TRUE(sway->bind(Search::Quick, keys::kDefaultQuickSearch));
    press("w");
    EXPECT_EQ(waitForText(temp.file("ran.log"), 2), program + "\n/quick\n");
    sway.reset(); // a binding of its own would go now, and the configuration's with it
    press("w");
    EXPECT_EQ(waitForText(temp.file("ran.log"), 4), program + "\n/quick\n" + program + "\n/quick\n");
    std::filesystem::remove(added);
    ASSERT_TRUE(run("swaymsg", {"reload"}));
    EXPECT_FALSE(std::filesystem::exists(session("PWNED")));
}

} // namespace
