#pragma once

#include "platform/x11/xcbconnection.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

namespace ts::platform {

// Asks the owner of one selection for its text on a private connection and waits for the answer only until
// a deadline. Large texts that the owner hands over in pieces (INCR) are put together. A content that its owner
// marks as a password is never asked for.
class SelectionReader {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit SelectionReader(const XcbConnection& connection);
    ~SelectionReader();
    SelectionReader(const SelectionReader&) = delete;
    SelectionReader& operator=(const SelectionReader&) = delete;

    // Empty when the selection has no owner, offers no text, marks its content as secret or does not answer in
    // time.
    QString read(xcb_atom_t selection, TimePoint deadline);

private:
    bool marksSecret(xcb_atom_t selection, TimePoint deadline);
    // The property's value in the format asked for: 8 for text, 32 for a list of atoms.
    std::optional<QByteArray> convert(xcb_atom_t selection, xcb_atom_t target, TimePoint deadline, int format = 8);
    std::optional<QByteArray> takeProperty(TimePoint deadline, int format);
    std::optional<QByteArray> takeIncremental(TimePoint deadline, int format);

    const XcbConnection& m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_hint = XCB_ATOM_NONE;
};

} // namespace ts::platform
