/*
 * Checks how the compositor is recognised from three environment variables. Each parameter row is
 * written into the process environment, the detection runs once, and the fixture clears the
 * variables afterwards. The whole process shares that environment, so a value left behind would
 * reach later tests.
 */
#include "platform/wayland/waylandsession.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

using ts::platform::Compositor;

// A null pointer leaves the variable unset and "" sets it to nothing; for the Wayland display both
// give None.
struct SessionCase {
    const char* waylandDisplay;
    const char* swaySocket;
    const char* currentDesktop;
    Compositor expected;
};

void setOrUnset(const char* name, const char* value)
{
    if (value == nullptr) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

class RunningCompositorTest : public ::testing::TestWithParam<SessionCase> {
protected:
    void TearDown() override
    {
        for (const char* name : {"WAYLAND_DISPLAY", "SWAYSOCK", "XDG_CURRENT_DESKTOP"}) {
            qunsetenv(name);
        }
    }
};

TEST_P(RunningCompositorTest, TellsTheCompositorFromTheEnvironment)
{
    const SessionCase& c = GetParam();
    // All three are written for every row, so that nothing the surrounding session set can decide
    // the result.
    setOrUnset("WAYLAND_DISPLAY", c.waylandDisplay);
    setOrUnset("SWAYSOCK", c.swaySocket);
    setOrUnset("XDG_CURRENT_DESKTOP", c.currentDesktop);
    EXPECT_EQ(ts::platform::runningCompositor(), c.expected);
}

// The socket outranks the desktop name: the third row gives Sway although the name is GNOME. With
// no socket, the name is matched between colons, so ubuntu:GNOME gives Gnome.
INSTANTIATE_TEST_SUITE_P(Sessions, RunningCompositorTest,
                         ::testing::Values(
                             // An X11 session, even with a desktop name or a sway socket left over from elsewhere.
                             SessionCase{nullptr, "/run/user/1000/sway-ipc.sock", "GNOME", Compositor::None},
                             SessionCase{"", nullptr, "KDE", Compositor::None},
                             SessionCase{"wayland-0", "/run/user/1000/sway-ipc.sock", "GNOME", Compositor::Sway},
                             SessionCase{"wayland-0", nullptr, "sway", Compositor::Sway},
                             SessionCase{"wayland-0", nullptr, "KDE", Compositor::Kde},
                             SessionCase{"wayland-0", nullptr, "ubuntu:GNOME", Compositor::Gnome},
                             SessionCase{"wayland-0", nullptr, "GNOME-Classic:GNOME", Compositor::Gnome},
                             // Only whole names count.
                             SessionCase{"wayland-0", nullptr, "GNOMEish:KDEx", Compositor::Other},
                             SessionCase{"wayland-0", nullptr, nullptr, Compositor::Other}));

} // namespace
