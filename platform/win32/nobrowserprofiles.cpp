#include "catalogue/browserprofiles.h"
#include "catalogue/usermessage.h"

namespace ts {

// The browsers' engine files need SQLite and lz4, which the Windows build does not carry; its browsers keep their
// profiles elsewhere too. The import reports that it found no profile.
BrowserEngineScan findBrowserEngines(const std::string&)
{
    BrowserEngineScan scan;
    scan.message = UserMessage::lookedUp(language::kNoBrowserProfiles);
    return scan;
}

} // namespace ts
