#pragma once

#include "platform/addressopener.h"

namespace ts::platform {

// xdg-open gets the address as one argument, exactly as built: a browser handed "%31" must see "%31".
class XdgAddressOpener final : public AddressOpener {
public:
    bool open(const QString& address) override;
    bool openAll(const std::vector<QString>& addresses) override;

private:
    // One shell in the background runs xdg-open for each address in turn.
    static bool runInTurn(const std::vector<QString>& addresses);
};

} // namespace ts::platform
