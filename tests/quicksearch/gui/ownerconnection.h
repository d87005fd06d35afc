#pragma once

#include <xcb/xcb.h>

namespace ts::test {

// A connection of its own with a hidden window that owns one selection, for the stand-ins of other programs'
// selections. The ownership is in place when the constructor returns.
class OwnerConnection {
public:
    explicit OwnerConnection(const char* selection);
    ~OwnerConnection();
    OwnerConnection(const OwnerConnection&) = delete;
    OwnerConnection& operator=(const OwnerConnection&) = delete;

    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t window() const { return m_window; }
    xcb_atom_t atom(const char* name) const;

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

} // namespace ts::test
