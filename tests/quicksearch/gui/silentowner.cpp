/*
 * Drains the connection's waiting events without blocking; one selection request sets the answer
 * to true for good.
 */
#include "silentowner.h"

#include <cstdlib>

namespace ts::test {

bool SilentOwner::wasAsked()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_owner.get())) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            m_asked = true;
        }
        std::free(event);
    }
    return m_asked;
}

} // namespace ts::test
