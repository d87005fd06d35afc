/*
 * Runs a small X11 selection server on a thread of its own, so that a test can check what another
 * client requests. The constructor starts the thread, serve() takes events off the connection one
 * by one, and answer() records the target's name and replies to the requestor. The calling thread
 * queries those names, and a mutex guards the set that both threads use.
 */
#include "passwordowner.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace ts::test {

// The thread is the last member declared, so it starts once the atoms, the mutex and the set
// exist. An empty hint differs from a null one: it is still offered, with zero bytes.
PasswordOwner::PasswordOwner(const char* selection, std::string text, const char* hint)
    : m_owner(selection), m_text(std::move(text)), m_hint(hint != nullptr ? hint : ""), m_offersHint(hint != nullptr),
      m_targets(m_owner.atom("TARGETS")), m_hintType(m_owner.atom("x-kde-passwordManagerHint")),
      m_utf8(m_owner.atom("UTF8_STRING")), m_stop(m_owner.atom("TAPSEEK_TEST_STOP")), m_server([this] { serve(); })
{}

// The server thread waits for events: a message to our own window wakes it and ends it.
PasswordOwner::~PasswordOwner()
{
    xcb_client_message_event_t stop{};
    stop.response_type = XCB_CLIENT_MESSAGE;
    stop.format = 32;
    stop.window = m_owner.window();
    stop.type = m_stop;
    xcb_send_event(m_owner.get(), 0, m_owner.window(), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&stop));
    // Without the flush the message could stay in the output buffer and join() would wait forever.
    xcb_flush(m_owner.get());
    m_server.join();
}

bool PasswordOwner::wasAskedForText() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& target : m_asked) {
        if (target == "UTF8_STRING" || target == "STRING" || target == "TEXT" || target.rfind("text/", 0) == 0) {
            return true;
        }
    }
    return false;
}

bool PasswordOwner::wasAskedFor(const std::string& target) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_asked.count(target) != 0;
}

std::string PasswordOwner::atomName(xcb_atom_t value) const
{
    auto* reply = xcb_get_atom_name_reply(m_owner.get(), xcb_get_atom_name(m_owner.get(), value), nullptr);
    if (reply == nullptr) {
        return std::string();
    }
    std::string name(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    std::free(reply);
    return name;
}

void PasswordOwner::serve()
{
    while (xcb_generic_event_t* event = xcb_wait_for_event(m_owner.get())) {
        // The X server sets the top bit on events made with xcb_send_event: the stop message
        // arrives as 161 and is masked to 33, XCB_CLIENT_MESSAGE.
        const auto type = event->response_type & 0x7f;
        const bool stop =
            type == XCB_CLIENT_MESSAGE && reinterpret_cast<xcb_client_message_event_t*>(event)->type == m_stop;
        if (type == XCB_SELECTION_REQUEST) {
            answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        }
        std::free(event);
        if (stop) {
            return;
        }
    }
}

void PasswordOwner::answer(const xcb_selection_request_event_t& request)
{
    const std::string target = atomName(request.target);
    {
        // Refused targets are recorded too. The name is looked up before locking, so the mutex is
        // not held during a round trip.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_asked.insert(target);
    }
    // Obsolete clients may name no property; the target's atom then serves as its name.
    xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
    if (request.target == m_targets) {
        std::vector<xcb_atom_t> offered{m_targets, m_utf8, XCB_ATOM_STRING};
        if (m_offersHint) {
            offered.push_back(m_hintType);
        }
        xcb_change_property(m_owner.get(), XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            offered.size(), offered.data());
    } else if (request.target == m_utf8 || request.target == XCB_ATOM_STRING) {
        xcb_change_property(m_owner.get(), XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                            m_text.size(), m_text.data());
    } else if (request.target == m_hintType && m_offersHint) {
        xcb_change_property(m_owner.get(), XCB_PROP_MODE_REPLACE, request.requestor, property, m_hintType, 8,
                            m_hint.size(), m_hint.data());
    } else {
        // A notify without a property tells the requestor that the conversion was refused.
        property = XCB_ATOM_NONE;
    }
    // Sent after the property is written, because the requestor reads it on this event.
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(m_owner.get(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(m_owner.get());
}

} // namespace ts::test
