#pragma once

#include <xcb/xcb.h>

namespace ts::test {

// Takes a selection on a connection of its own and never answers for it, like a hung application. Tells
// whether anyone asked for the selection's content.
class SilentOwner {
public:
    explicit SilentOwner(const char* selection);
    ~SilentOwner();
    SilentOwner(const SilentOwner&) = delete;
    SilentOwner& operator=(const SilentOwner&) = delete;

    bool wasAsked();

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    bool m_asked = false;
};

} // namespace ts::test
