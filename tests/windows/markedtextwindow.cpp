// A Windows program of the tests' own that holds a marked text, so the synthesised Ctrl+C of the quick search has
// a target: an edit control with the text of the command line, all of it selected and focused. Its title is
// "Tapseek marked text". An argument "@file" takes the text from that UTF-8 file instead: Wine makes the command
// line from the Unix one through the locale's character set, which may be plain ASCII.
#include <fstream>
#include <sstream>
#include <string>
#include <windows.h>

namespace {

HWND g_edit = nullptr;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        ::SetFocus(g_edit);
        ::SendMessageW(g_edit, EM_SETSEL, 0, -1);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

std::wstring textOfFile(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string utf8 = content.str();
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

// The first argument of the command line, or the text of the file it names after "@".
std::wstring textOfCommandLine()
{
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    const std::wstring text = arguments != nullptr && count > 1 ? arguments[1] : L"";
    ::LocalFree(arguments);
    return !text.empty() && text.front() == L'@' ? textOfFile(text.substr(1)) : text;
}

} // namespace

int main()
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TapseekMarkedText";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ::RegisterClassW(&windowClass);
    const HWND window = ::CreateWindowW(L"TapseekMarkedText", L"Tapseek marked text", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        700, 500, 400, 120, nullptr, nullptr, instance, nullptr);
    g_edit = ::CreateWindowW(L"EDIT", textOfCommandLine().c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                             10, 10, 360, 30, window, nullptr, instance, nullptr);
    ::SetFocus(g_edit);
    ::SendMessageW(g_edit, EM_SETSEL, 0, -1);
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
