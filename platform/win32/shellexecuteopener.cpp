#include "platform/win32/shellexecuteopener.h"

#include <windows.h>

namespace ts::platform {

// ShellExecute reports success with a value above 32. The address goes over as UTF-16 code units, not through
// a code page, so nothing in it is re-encoded on the way.
bool ShellExecuteOpener::open(const QString& address)
{
    if (address.isEmpty()) {
        return false;
    }
    const std::wstring wide = address.toStdWString();
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace ts::platform
