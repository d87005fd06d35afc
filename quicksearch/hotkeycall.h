#pragma once

#include "quicksearch/callcontext.h"

#include <cstdint>

namespace ts::platform {
struct Platform;
}

namespace ts::quicksearch {

inline constexpr std::int32_t kPopupMode = 0;
inline constexpr std::int32_t kStandardSearchMode = 1;

// One call of HotKey_: the popup (mode 0) or the standard search (mode 1); other modes do nothing. Returns
// when the work is done; errors that end the call are thrown.
void runHotKey(const CallContext& context, std::int32_t mode, platform::Platform& platform);

} // namespace ts::quicksearch
