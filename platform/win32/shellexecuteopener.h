#pragma once

#include "platform/addressopener.h"

namespace ts::platform {

// ShellExecuteW "open" with the address exactly as built: the shell hands it to the program registered for its
// scheme, which must see "%31" as "%31".
class ShellExecuteOpener final : public AddressOpener {
public:
    bool open(const QString& address) override;
    language::MessageKey failureMessage() const override { return language::kShellOpenFailed; }
};

} // namespace ts::platform
