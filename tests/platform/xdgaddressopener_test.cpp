#include "common/wholefile.h"
#include "platform/x11/xdgaddressopener.h"
#include "tempfolder.h"

#include <QString>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using ts::test::TempFolder;

// A stand-in xdg-open first in PATH writes its arguments to a file, one per NUL; the browser is started in the
// background, so the test waits for it (a start that never comes fails, never a slow one).
class XdgAddressOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        temp.write("xdg-open", "#!/bin/sh\necho called >> \"" + temp.file("calls") +
                                   "\"\nprintf '%s\\0' \"$#\" \"$@\" > \"" + temp.file("args.tmp") + "\"\nmv \"" +
                                   temp.file("args.tmp") + "\" \"" + temp.file("args") + "\"\n");
        ::chmod(temp.file("xdg-open").c_str(), 0700);
        ::setenv("PATH", (temp.path() + ":" + m_oldPath).c_str(), 1);
    }

    void TearDown() override { ::setenv("PATH", m_oldPath.c_str(), 1); }

    std::vector<std::string> openedWith(const QString& address)
    {
        ::unlink(temp.file("args").c_str());
        EXPECT_TRUE(ts::platform::XdgAddressOpener().open(address));
        for (int i = 0; i < 2000 && !ts::fileExists(temp.file("args")); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::string bytes = ts::readWholeFile(temp.file("args")).value_or("");
        std::vector<std::string> fields;
        std::string::size_type start = 0;
        for (std::string::size_type end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
            fields.push_back(bytes.substr(start, end - start));
        }
        return fields;
    }

    TempFolder temp;
    std::string m_oldPath;
};

TEST_F(XdgAddressOpenerTest, TheAddressArrivesAsOneArgumentExactlyAsBuilt)
{
    const char* const addresses[] = {
        "https://www.google.com/search?q=tapseek+test",
        "https://example.org/?q=%31%20a",
        "https://example.org/?q=a b  c",
        "https://example.org/?q=\"$(touch pwned)\";`touch pwned`;$HOME;*",
        "https://example.org/?q='quoted' & echo x | tee pwned",
        "https://example.org/?q=ä€",
    };
    for (const char* address : addresses) {
        const std::vector<std::string> fields = openedWith(QString::fromUtf8(address));
        ASSERT_EQ(fields.size(), 2u) << address;
        EXPECT_EQ(fields[0], "1") << address;
        EXPECT_EQ(fields[1], address);
    }
    EXPECT_FALSE(ts::fileExists("pwned"));
    EXPECT_FALSE(ts::fileExists(temp.file("pwned")));
}

// The longest address a search builds: the longest search text, every character coded as four UTF-8 bytes of
// three characters each.
TEST_F(XdgAddressOpenerTest, TheLongestSearchAddressArrivesWhole)
{
    const std::string address = "https://example.org/?q=" + std::string(8000 * 12, '%');
    const std::vector<std::string> fields = openedWith(QString::fromStdString(address));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1], address);
}

// A start that fails is reported, so that the user is told rather than left waiting for a browser.
TEST_F(XdgAddressOpenerTest, WhatCannotBeHandedOverIsReported)
{
    const struct {
        const char* name;
        std::string address;
    } cases[] = {
        {"option", "--manual"},
        {"short option", "-h"},
        {"empty", ""},
        {"longer than one argument may be", "https://example.org/?q=" + std::string(200 * 1024, 'a')},
    };
    for (const auto& c : cases) {
        ::unlink(temp.file("args").c_str());
        EXPECT_FALSE(ts::platform::XdgAddressOpener().open(QString::fromStdString(c.address))) << c.name;
    }
    // A stand-in started for any of them would have recorded its call before this one's.
    EXPECT_EQ(openedWith(QStringLiteral("https://example.org/")).size(), 2u);
    EXPECT_EQ(temp.read("calls"), "called\n");
}

// Several addresses reach the browser in the given order, each once the one before has been handed over: the
// stand-in dawdles over the first, which a start of all at once would overtake. One that cannot be handed over is
// reported, and the others still go.
TEST_F(XdgAddressOpenerTest, SeveralAddressesArriveInTurnInTheGivenOrder)
{
    temp.write("xdg-open", "#!/bin/sh\ncase \"$1\" in *first*) sleep 0.3;; esac\nprintf '%s\\n' \"$1\" >> \"" +
                               temp.file("log") + "\"\n");
    const std::vector<QString> addresses{QStringLiteral("https://a.example/?q=first"),
                                         QStringLiteral("https://b.example/?q=second"), QStringLiteral("--manual"),
                                         QStringLiteral("https://c.example/?q=third")};
    EXPECT_FALSE(ts::platform::XdgAddressOpener().openAll(addresses));
    const std::string expected =
        "https://a.example/?q=first\nhttps://b.example/?q=second\nhttps://c.example/?q=third\n";
    for (int i = 0; i < 2000 && ts::readWholeFile(temp.file("log")).value_or("").size() < expected.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(temp.read("log"), expected);
    EXPECT_TRUE(ts::platform::XdgAddressOpener().openAll({QStringLiteral("https://d.example/")}));
}

TEST_F(XdgAddressOpenerTest, MissingXdgOpenIsReported)
{
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", temp.file("nothing-here").c_str(), 1);
    EXPECT_FALSE(ts::platform::XdgAddressOpener().open(QStringLiteral("https://example.org/")));
    ::setenv("PATH", path.c_str(), 1);
}

TEST_F(XdgAddressOpenerTest, NoZombieIsLeftBehind)
{
    openedWith(QStringLiteral("https://example.org/"));
    // The shell in between has been reaped and the browser belongs to init: we have no child left.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
