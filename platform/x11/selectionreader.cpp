/*
 * Fetches a selection's text by asking its owner to write it into a property of a window made for
 * this purpose, then reading that property. A read asks for the list of targets first, then for
 * UTF-8, then for Latin-1, and stops early when the content is marked secret. Each request runs
 * through convert and takeProperty, and through takeIncremental when the owner sends pieces. They
 * share one property and one absolute deadline, so requests must follow one another.
 */
#include "platform/x11/selectionreader.h"

#include "platform/secrethint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ts::platform {
namespace {

// A text larger than this is not a search text; the rest is not waited for.
constexpr qsizetype kMaxTextBytes = 16 * 1024 * 1024;

std::uint8_t eventType(const xcb_generic_event_t& event)
{
    return event.response_type & 0x7f;
}

QByteArray valueBytes(const xcb_get_property_reply_t& reply)
{
    // The length is in bytes whatever the format: three 32-bit atoms give 12. The bytes are
    // copied, so the result outlives the reply.
    const auto* data = static_cast<const char*>(xcb_get_property_value(&reply));
    return QByteArray(data, xcb_get_property_value_length(&reply));
}

} // namespace

// The window is never mapped; it only holds the property and receives events. Property changes
// must be selected here, before any request, because takeIncremental learns of each piece through
// them. The connection is kept by reference and must outlive the reader.
SelectionReader::SelectionReader(const XcbConnection& connection) : m_connection(connection)
{
    xcb_connection_t* c = m_connection.get();
    m_window = xcb_generate_id(c);
    const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_connection.rootWindow(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventMask);
    m_property = m_connection.atom("TAPSEEK_SELECTION");
    m_incr = m_connection.atom("INCR");
    m_utf8 = m_connection.atom("UTF8_STRING");
    m_targets = m_connection.atom("TARGETS");
    m_hint = m_connection.atom(kPasswordManagerHintType);
}

SelectionReader::~SelectionReader()
{
    xcb_destroy_window(m_connection.get(), m_window);
    xcb_flush(m_connection.get());
}

QString SelectionReader::read(xcb_atom_t selection, TimePoint deadline)
{
    if (m_connection.selectionOwner(selection) == XCB_WINDOW_NONE) {
        return QString();
    }
    if (marksSecret(selection, deadline)) {
        return QString();
    }
    // This tests whether there was an answer, not its length: an empty UTF-8 text ends the read
    // here, and only a failed request goes on to STRING, which is Latin-1.
    if (const auto utf8 = convert(selection, m_utf8, deadline)) {
        return QString::fromUtf8(*utf8);
    }
    if (const auto latin1 = convert(selection, XCB_ATOM_STRING, deadline)) {
        return QString::fromLatin1(*latin1);
    }
    return QString();
}

// The owner's list of targets comes first, so that a password is never read into this program. An owner that
// gives no list (old programs) makes no claim; a hint that is offered but cannot be read may still be one.
bool SelectionReader::marksSecret(xcb_atom_t selection, TimePoint deadline)
{
    const auto targets = convert(selection, m_targets, deadline, 32);
    if (!targets) {
        return false;
    }
    // Atoms take four bytes each, so a 20-byte answer holds five.
    std::vector<xcb_atom_t> offered(static_cast<std::size_t>(targets->size()) / sizeof(xcb_atom_t));
    std::memcpy(offered.data(), targets->constData(), offered.size() * sizeof(xcb_atom_t));
    if (std::find(offered.begin(), offered.end(), m_hint) == offered.end()) {
        return false;
    }
    const auto hint = convert(selection, m_hint, deadline);
    return !hint || isSecretHint(*hint);
}

std::optional<QByteArray> SelectionReader::convert(xcb_atom_t selection, xcb_atom_t target, TimePoint deadline,
                                                   int format)
{
    xcb_convert_selection(m_connection.get(), m_window, selection, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection.get());
    while (const auto event = m_connection.waitForEvent(deadline)) {
        // Property changes on the window arrive here too and are dropped, among them the one for
        // the owner's write before its answer.
        if (eventType(*event) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        if (notify->requestor != m_window || notify->selection != selection) {
            continue;
        }
        // An owner refuses a target by answering with no property.
        if (notify->property == XCB_ATOM_NONE) {
            return std::nullopt;
        }
        return takeProperty(deadline, format);
    }
    return std::nullopt;
}

// Reading with delete also tells an incremental owner to send its first piece.
std::optional<QByteArray> SelectionReader::takeProperty(TimePoint deadline, int format)
{
    xcb_connection_t* c = m_connection.get();
    // The length is counted in units of four bytes, hence the division: 4194304 units are 16 MiB.
    // The server deletes the property only when the whole value was returned.
    const auto cookie = xcb_get_property(c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxTextBytes / 4);
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply) {
        return std::nullopt;
    }
    if (reply->type == m_incr) {
        xcb_flush(c);
        return takeIncremental(deadline, format);
    }
    // A property that does not exist is reported with format 0, so it ends here as well.
    if (reply->format != format) {
        return std::nullopt;
    }
    return valueBytes(*reply);
}

// Deleting a piece asks the owner for the next, and an empty piece ends the text. A text cut off
// by the deadline or grown past the limit is dropped whole, never returned in part.
std::optional<QByteArray> SelectionReader::takeIncremental(TimePoint deadline, int format)
{
    xcb_connection_t* c = m_connection.get();
    QByteArray text;
    while (const auto event = m_connection.waitForEvent(deadline)) {
        if (eventType(*event) != XCB_PROPERTY_NOTIFY) {
            continue;
        }
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        // Our own deletions raise property events too, so only new values count as pieces.
        if (notify->window != m_window || notify->atom != m_property || notify->state != XCB_PROPERTY_NEW_VALUE) {
            continue;
        }
        const auto cookie =
            xcb_get_property(c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxTextBytes / 4);
        const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
        xcb_flush(c);
        if (!reply || reply->format != format) {
            return std::nullopt;
        }
        const QByteArray piece = valueBytes(*reply);
        if (piece.isEmpty()) {
            return text;
        }
        text.append(piece);
        if (text.size() > kMaxTextBytes) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace ts::platform
