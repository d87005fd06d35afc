/*
 * Checks two functions that write toolkit variables into the process environment and a third that
 * takes those writes back. The first two suites fix which starting values are replaced and which
 * stand; the last runs both writers, then the undo, and compares the result with the start. Since
 * the environment outlives a test, each fixture saves what it must put back and cleans up in its
 * teardown.
 */
#include "platform/displaycheck.h"

#include <QByteArray>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

namespace {

struct ClientCase {
    const char* display;
    const char* qtPlatform;
    // Stands for a platform given as a program argument; when true, the variable is left as it
    // was.
    bool platformOnCommandLine;
    const char* expected; // QT_QPA_PLATFORM afterwards; nullptr: unset
};

void setOrUnset(const char* name, const char* value)
{
    if (value == nullptr) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

class PreferX11ClientTest : public ::testing::TestWithParam<ClientCase> {
protected:
    void TearDown() override
    {
        // Runs before the lines below, so that its undo cannot overwrite the values they put back.
        ts::platform::restoreEnvironment();
        qunsetenv("QT_QPA_PLATFORM");
        // A null array means DISPLAY was not set, which is kept apart from set but empty.
        setOrUnset("DISPLAY", savedDisplay.isNull() ? nullptr : savedDisplay.constData());
    }
    // Read while the fixture is built, before the test body replaces DISPLAY.
    QByteArray savedDisplay = qgetenv("DISPLAY");
};

TEST_P(PreferX11ClientTest, ChoosesXcbOnlyWhereXWaylandOrXServes)
{
    const ClientCase& c = GetParam();
    setOrUnset("DISPLAY", c.display);
    setOrUnset("QT_QPA_PLATFORM", c.qtPlatform);
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    ts::platform::preferX11Client(c.platformOnCommandLine);
    const QByteArray after = qgetenv("QT_QPA_PLATFORM");
    // An unset variable needs its own check, because converting to a string would turn it into the
    // same "" as an empty one.
    if (c.expected == nullptr) {
        EXPECT_TRUE(after.isNull()) << after.constData();
    } else {
        EXPECT_EQ(after.toStdString(), c.expected);
    }
    qunsetenv("WAYLAND_DISPLAY");
}

INSTANTIATE_TEST_SUITE_P(Sessions, PreferX11ClientTest,
                         ::testing::Values(
                             // A Wayland session with XWayland: the X11 client.
                             ClientCase{":0", nullptr, false, "xcb"},
                             // The user's own choice stands, in the environment or on the command line.
                             ClientCase{":0", "wayland", false, "wayland"}, ClientCase{":0", nullptr, true, nullptr},
                             // No XWayland: forcing xcb would only make Qt abort.
                             ClientCase{nullptr, nullptr, false, nullptr}, ClientCase{"", nullptr, false, nullptr}));

} // namespace

namespace {

class BufferTransportTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    void TearDown() override
    {
        ts::platform::restoreEnvironment();
        setOrUnset("QT_XCB_NO_MITSHM", saved.isNull() ? nullptr : saved.constData());
    }
    QByteArray saved = qgetenv("QT_XCB_NO_MITSHM");
};

// Pixels go over the connection unless the user set the variable; what the user set stands.
TEST_P(BufferTransportTest, SendsBuffersOverTheConnectionUnlessTheUserChose)
{
    const auto& [before, after] = GetParam();
    setOrUnset("QT_XCB_NO_MITSHM", before);
    ts::platform::chooseWindowBufferTransport();
    EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM").toStdString(), after);
}

// Null and empty both count as no choice and become 1, while 0 is a choice and stays.
INSTANTIATE_TEST_SUITE_P(Environments, BufferTransportTest,
                         ::testing::Values(std::pair<const char*, const char*>{nullptr, "1"},
                                           std::pair<const char*, const char*>{"", "1"},
                                           std::pair<const char*, const char*>{"0", "0"}));

struct Toolkit {
    const char* qtPlatform;
    const char* noSharedMemory;
};

// Keeps unset apart from empty and makes the comparison go by content; two char pointers would be
// compared by address.
std::optional<std::string> optionalOf(const char* value)
{
    return value ? std::optional<std::string>(value) : std::nullopt;
}

class RestoreEnvironmentTest : public ::testing::TestWithParam<Toolkit> {
protected:
    void TearDown() override
    {
        setOrUnset("DISPLAY", savedDisplay.isNull() ? nullptr : savedDisplay.constData());
        qunsetenv("QT_QPA_PLATFORM");
        qunsetenv("QT_XCB_NO_MITSHM");
    }
    QByteArray savedDisplay = qgetenv("DISPLAY");
};

// The browser and every other program started from here see the session's environment, not the toolkit's.
TEST_P(RestoreEnvironmentTest, ProgramsStartedLaterSeeTheEnvironmentAsItWas)
{
    const Toolkit& before = GetParam();
    // With a display present and no platform chosen, preferX11Client writes xcb, so the undo has
    // something to take back.
    qputenv("DISPLAY", ":0");
    setOrUnset("QT_QPA_PLATFORM", before.qtPlatform);
    setOrUnset("QT_XCB_NO_MITSHM", before.noSharedMemory);
    ts::platform::preferX11Client(false);
    ts::platform::chooseWindowBufferTransport();
    ts::platform::restoreEnvironment();
    // For the row of two nulls, xcb and 1 were written in between, and both variables must be gone
    // again, not left empty.
    EXPECT_EQ(optionalOf(std::getenv("QT_QPA_PLATFORM")), optionalOf(before.qtPlatform));
    EXPECT_EQ(optionalOf(std::getenv("QT_XCB_NO_MITSHM")), optionalOf(before.noSharedMemory));
}

INSTANTIATE_TEST_SUITE_P(Environments, RestoreEnvironmentTest,
                         ::testing::Values(Toolkit{nullptr, nullptr}, Toolkit{"", ""}, Toolkit{"wayland", "0"}));

} // namespace
