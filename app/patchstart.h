#pragma once

#include <string>

namespace ts {

// Runs a waiting update patch (patch.exe beside data.dat in the program folder) and waits for it. False when a
// patch was waiting but passed over because others than root and the user could have put it there.
bool runWaitingPatch(const std::string& programFolder);

} // namespace ts
