#include "platform/programoutput.h"
#include "platform/win32/widetext.h"

#include <cstdio>
#include <windows.h>

namespace ts::platform {
namespace {

// A windowed program has no standard output of its own: it has one only when the caller redirected it.
bool outputRedirected()
{
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE;
}

} // namespace

// Redirected, the bytes go as they are; started from a console, the text goes to that console in UTF-16, so no
// code page changes it; started from Explorer or a shortcut (as "Tapseek.exe /?" in the Run box), a message box
// shows it.
void printAnswer(const std::string& text)
{
    if (outputRedirected()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return;
    }
    std::wstring wide = win32::wideFromUtf8(text);
    if (::AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
        const HANDLE console = ::GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD written = 0;
        ::WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
        ::FreeConsole();
        return;
    }
    ::MessageBoxW(nullptr, wide.c_str(), L"Tapseek", MB_OK | MB_ICONINFORMATION);
}

} // namespace ts::platform
