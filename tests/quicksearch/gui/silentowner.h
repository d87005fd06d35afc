#pragma once

#include "ownerconnection.h"

namespace ts::test {

// Takes a selection on a connection of its own and never answers for it, like a hung application. Tells
// whether anyone asked for the selection's content.
class SilentOwner {
public:
    explicit SilentOwner(const char* selection) : m_owner(selection) {}

    bool wasAsked();

private:
    OwnerConnection m_owner;
    bool m_asked = false;
};

} // namespace ts::test
