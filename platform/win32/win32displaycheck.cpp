#include "platform/displaycheck.h"

namespace ts::platform {

// A Windows session always has a desktop to show windows on.
bool displayNamed(bool)
{
    return true;
}

// Windows has one window system: there is nothing to choose.
void preferX11Client(bool) {}

void chooseWindowBufferTransport() {}

void restoreEnvironment() {}

} // namespace ts::platform
