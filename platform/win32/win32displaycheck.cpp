#include "platform/displaycheck.h"

namespace ts::platform {

// A Windows session always has a desktop to show windows on.
bool displayNamed(bool)
{
    return true;
}

} // namespace ts::platform
