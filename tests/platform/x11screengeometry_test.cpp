#include "platform/x11/x11screengeometry.h"
#include "platform/x11/xcbconnection.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

// Runs on a real X server (tests/support/desktop.py). The pointer stands where the test put it; the cases differ
// in the session the program believes it is in and in which of the two positions it asks for.
namespace ts::platform {
namespace {

const QPoint kPointer(123, 45);

struct PositionCase {
    const char* name;
    bool waylandSession;
    bool current;
    int overlays; // full-screen windows the question makes
};

// Watches the root window for the windows made on it; the test's connection, apart from the toolkit's.
class CreatedWindows {
public:
    CreatedWindows()
    {
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_watch.get(), m_watch.rootWindow(), XCB_CW_EVENT_MASK, &mask);
        roundTrip();
    }

    // The windows the size of the whole screen made since the last count. A window made by the question was
    // made before its answer came, so its notice is in before the reply to a request sent after the question.
    int fullScreenSinceLastCount()
    {
        roundTrip();
        int count = 0;
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        while (const XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(m_watch.get())}) {
            if ((event->response_type & 0x7f) != XCB_CREATE_NOTIFY) {
                continue;
            }
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            count += created->width == screen.width() && created->height == screen.height() ? 1 : 0;
        }
        return count;
    }

private:
    void roundTrip() const
    {
        const XcbPtr<xcb_get_input_focus_reply_t> reply{
            xcb_get_input_focus_reply(m_watch.get(), xcb_get_input_focus(m_watch.get()), nullptr)};
    }

    XcbConnection m_watch;
};

class PointerPositionTest : public ::testing::TestWithParam<PositionCase> {
protected:
    void SetUp() override
    {
        QCursor::setPos(kPointer);
        ASSERT_EQ(QCursor::pos(), kPointer); // the toolkit's own connection: its warp has been done
        if (GetParam().waylandSession) {
            qputenv("WAYLAND_DISPLAY", "wayland-test");
            qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        }
    }

    void TearDown() override
    {
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    CreatedWindows m_windows;
};

TEST_P(PointerPositionTest, FindsThePointerAndCoversTheScreenOnlyForTheCurrentOneOnWayland)
{
    const PositionCase& c = GetParam();
    const X11ScreenGeometry geometry;
    m_windows.fullScreenSinceLastCount();
    EXPECT_EQ(c.current ? geometry.currentCursorPosition() : geometry.cursorPosition(), kPointer);
    // Mapped over the pointer, the overlay makes our windows see the pointer leave and come back; asked from
    // such an event, a question that maps it again would never end.
    EXPECT_EQ(m_windows.fullScreenSinceLastCount(), c.overlays);
}

INSTANTIATE_TEST_SUITE_P(Sessions, PointerPositionTest,
                         ::testing::Values(PositionCase{"X11Known", false, false, 0},
                                           PositionCase{"X11Current", false, true, 0},
                                           PositionCase{"WaylandKnown", true, false, 0},
                                           PositionCase{"WaylandCurrent", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ts::platform
