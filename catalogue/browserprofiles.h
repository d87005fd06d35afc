#pragma once

#include "catalogue/browserengine.h"
#include "catalogue/usermessage.h"

#include <optional>
#include <string>
#include <vector>

namespace ts {

struct BrowserEngineScan {
    std::size_t profiles = 0;           // profiles found, whether or not they held engines
    std::vector<BrowserEngine> engines; // each title once, in the order found, at most kMaxBrowserEngines
    // MSDLG_82 when no profile was found, MSDLG_83 when none held an engine; nothing otherwise.
    std::optional<UserMessage> message;
};

// The search engines of the user's Firefox, Chromium, Chrome and Brave profiles below homeFolder (ending with
// "/"), where the Debian packages, Flatpak and Snap keep them. Read only; the browsers may be running.
BrowserEngineScan findBrowserEngines(const std::string& homeFolder);

} // namespace ts
