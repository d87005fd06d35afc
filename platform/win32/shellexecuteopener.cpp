#include "platform/win32/shellexecuteopener.h"

#include <QDir>
#include <windows.h>

namespace ts::platform {

// ShellExecute reports success with a value above 32. The address goes over as UTF-16 code units, not through
// a code page, so nothing in it is re-encoded on the way.
bool ShellExecuteOpener::open(const QString& address)
{
    if (address.isEmpty()) {
        return false;
    }
    // A file (the manual, the data folder) is named the Windows way; an address goes exactly as built.
    const bool drivePath = address.size() > 2 && address.at(1) == QLatin1Char(':') &&
                           (address.at(2) == QLatin1Char('/') || address.at(2) == QLatin1Char('\\'));
    const std::wstring wide = (drivePath ? QDir::toNativeSeparators(address) : address).toStdWString();
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace ts::platform
