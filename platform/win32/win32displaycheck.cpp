#include "platform/displaycheck.h"

#include <windows.h>

namespace ts::platform {

void restrictLibrarySearch()
{
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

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
