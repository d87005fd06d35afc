#include "platform/win32/win32windowsystem.h"

#include <QWidget>
#include <windows.h>

namespace ts::platform {
namespace {

bool bringToFront(HWND window)
{
    ::BringWindowToTop(window);
    ::SetForegroundWindow(window);
    return ::GetForegroundWindow() == window;
}

// The system lets only the foreground application hand the foreground on; a program started by a hotkey is not
// it. Sharing the foreground thread's input state makes the request count as that thread's.
bool bringToFrontAttached(HWND window)
{
    const HWND foreground = ::GetForegroundWindow();
    const DWORD foregroundThread = ::GetWindowThreadProcessId(foreground, nullptr);
    const DWORD ownThread = ::GetWindowThreadProcessId(window, nullptr);
    if (foregroundThread == 0 || foregroundThread == ownThread) {
        return bringToFront(window);
    }
    if (::AttachThreadInput(ownThread, foregroundThread, TRUE) == 0) {
        return false;
    }
    bringToFront(window);
    ::AttachThreadInput(ownThread, foregroundThread, FALSE);
    return ::GetForegroundWindow() == window;
}

// The last resort: the foreground lock time-out set to nothing for the moment of the request.
bool bringToFrontUnlocked(HWND window)
{
    DWORD timeout = 0;
    ::SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    bringToFront(window);
    ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(timeout)),
                            SPIF_SENDCHANGE);
    return ::GetForegroundWindow() == window;
}

} // namespace

bool Win32WindowSystem::activate(QWidget& window)
{
    const auto handle = reinterpret_cast<HWND>(window.winId());
    if (::IsIconic(handle) != 0) {
        ::ShowWindow(handle, SW_RESTORE);
    }
    if (::GetForegroundWindow() == handle) {
        return true;
    }
    const bool inFront = bringToFrontAttached(handle) || bringToFrontUnlocked(handle);
    window.activateWindow();
    return inFront;
}

} // namespace ts::platform
