#pragma once

#include "platform/addressopener.h"

namespace ts::platform {

// Opens nothing: a build without a desktop has no program to hand addresses to.
class DummyAddressOpener final : public AddressOpener {
public:
    bool open(const QString&) override { return false; }
};

} // namespace ts::platform
