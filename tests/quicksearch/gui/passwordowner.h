#pragma once

#include "ownerconnection.h"

#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace ts::test {

// Owns a selection on a connection of its own and answers for it as a password manager does: the text, and
// beside it the hint type x-kde-passwordManagerHint with the value given (none: no hint offered). Tells which
// targets it was asked for.
class PasswordOwner {
public:
    PasswordOwner(const char* selection, std::string text, const char* hint);
    ~PasswordOwner();
    PasswordOwner(const PasswordOwner&) = delete;
    PasswordOwner& operator=(const PasswordOwner&) = delete;

    // Whether the text itself (UTF8_STRING, STRING, TEXT or a text/ type) was asked for.
    bool wasAskedForText() const;
    bool wasAskedFor(const std::string& target) const;

private:
    std::string atomName(xcb_atom_t atom) const;
    void serve();
    void answer(const xcb_selection_request_event_t& request);

    OwnerConnection m_owner;
    std::string m_text;
    std::string m_hint;
    bool m_offersHint;
    xcb_atom_t m_targets;
    xcb_atom_t m_hintType;
    xcb_atom_t m_utf8;
    xcb_atom_t m_stop;
    mutable std::mutex m_mutex;
    std::set<std::string> m_asked;
    std::thread m_server;
};

} // namespace ts::test
