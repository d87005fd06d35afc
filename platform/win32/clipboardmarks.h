#pragma once

#include <windows.h>

namespace ts::platform {

// The formats by which a copying program keeps its content from clipboard monitors and the clipboard's history,
// as password managers do; the system names them, so they are registered by name. All functions are called with
// the clipboard open.
class ClipboardMarks final {
public:
    static UINT excludeFromMonitors();

    // A content that its copying program marked so is never searched. The mark this program adds to a content it
    // puts back does not count: the user copied that content in the open.
    static bool isSecret();

    // Called by the clipboard's owner: monitors and the history pass the content by, and this program knows the
    // mark as its own.
    static void markRestored();

private:
    static UINT restoredByThisProgram();
    static bool historyForbidden();
};

} // namespace ts::platform
