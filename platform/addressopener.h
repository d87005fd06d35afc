#pragma once

#include "language/messagekeys.h"

#include <QString>
#include <vector>

namespace ts::platform {

// Hands an address or a file to the desktop's default program, the way a user would open it.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;

    // The address goes out exactly as given; false when no program could be started or the address cannot be
    // handed over as an address (too long for one argument, or taken for an option).
    virtual bool open(const QString& address) = 0;
    // Several addresses, each handed over only once the one before it has been, so that a browser opens them as
    // tabs in the given order; false when any of them could not be handed over.
    virtual bool openAll(const std::vector<QString>& addresses)
    {
        bool all = true;
        for (const QString& address : addresses) {
            all = open(address) && all;
        }
        return all;
    }

    // What the user is told when open() fails, in the words of this system.
    virtual language::MessageKey failureMessage() const { return language::kOpenerFailed; }
};

} // namespace ts::platform
