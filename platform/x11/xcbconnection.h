#pragma once

#include <chrono>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace ts::platform {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
// Replies and events of xcb are malloc'ed and belong to the caller.
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// A private connection to the X server named by DISPLAY. Its replies and events are ours alone, so a read can
// wait for them with a deadline without disturbing the toolkit's own connection.
class XcbConnection {
public:
    XcbConnection();
    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    bool isOpen() const { return m_connection != nullptr; }
    xcb_connection_t* get() const { return m_connection; }
    int screenNumber() const { return m_screenNumber; }
    xcb_window_t rootWindow() const;

    xcb_atom_t atom(const char* name) const;
    xcb_window_t selectionOwner(xcb_atom_t selection) const;

    // The next event, or null when none arrived before the deadline or the connection broke.
    XcbPtr<xcb_generic_event_t> waitForEvent(std::chrono::steady_clock::time_point deadline) const;

private:
    xcb_connection_t* m_connection = nullptr;
    int m_screenNumber = 0;
};

} // namespace ts::platform
