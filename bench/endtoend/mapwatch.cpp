// Prints "<CLOCK_MONOTONIC ns> <window>" for every top-level window the X server maps, so the benchmark can tell
// when another program's window appeared without polling. Prints "ready" once it listens.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <xcb/xcb.h>

namespace {

// xcb_connect returns an object even when it fails, and that one must be disconnected too, so
// every return goes through this.
struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The monotonic clock is shared by the processes of the system, so these stamps compare with those
// of other programs; 12 s and 5 ns give 12000000005.
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

int main()
{
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fprintf(stderr, "mapwatch: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    // On the root window this mask reports the mapping of its direct children.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request is waited for below, so the watch is in force before "ready" is printed.
    const xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(connection.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(connection.get(), cookie),
                                                                         &std::free);
        error) {
        std::fprintf(stderr, "mapwatch: cannot watch the root window\n");
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is buffered, so without the flush the reader would wait for the line.
    std::fflush(stdout);
    while (true) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(connection.get()),
                                                                               &std::free);
        // A null event means the connection has broken, which ends the program normally.
        if (!event) {
            return 0;
        }
        // The top bit marks events sent by another client; without it 0x93 becomes 0x13, a map
        // event.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            std::printf("%lld %u\n", monotonicNs(), map->window);
            std::fflush(stdout);
        }
    }
}
