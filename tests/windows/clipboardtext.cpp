// The clipboard's Unicode text for the Wine scenario: "clipboardtext put <text>" copies the text as a Windows
// program does, "clipboardtext get <file>" writes what is there to the file in UTF-8 (empty for no text).
#include <cstring>
#include <fstream>
#include <string>
#include <windows.h>

namespace {

// Fills a movable global block and gives it to the clipboard. Once SetClipboardData succeeds the
// system owns the block, so it must not be freed here.
bool put(const std::wstring& text)
{
    // One more character for the closing null: "abc" takes (3 + 1) * 2 = 8 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(::GlobalLock(memory), text.c_str(), bytes);
    ::GlobalUnlock(memory);
    // Fails while another program has the clipboard open; the block is still ours then and is
    // freed.
    if (::OpenClipboard(nullptr) == 0) {
        ::GlobalFree(memory);
        return false;
    }
    ::EmptyClipboard();
    const bool set = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    ::CloseClipboard();
    return set;
}

std::string utf8(const std::wstring& text)
{
    // The first call only measures, the second fills. The length is passed explicitly, so no
    // closing null is counted.
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                          nullptr);
    return result;
}

bool get(const std::wstring& file)
{
    if (::OpenClipboard(nullptr) == 0) {
        return false;
    }
    std::wstring text;
    const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    // The handle stays the clipboard's: the text is copied out before closing, and the block is
    // unlocked but not freed.
    if (const auto* chars = data != nullptr ? static_cast<const wchar_t*>(::GlobalLock(data)) : nullptr) {
        text = chars;
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    std::ofstream out(file.c_str(), std::ios::binary);
    out << utf8(text);
    return static_cast<bool>(out);
}

} // namespace

int main()
{
    int count = 0;
    // The wide command line is split here because main's narrow arguments could lose characters
    // outside the code page.
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    bool done = false;
    if (arguments != nullptr && count == 3) {
        const std::wstring command = arguments[1];
        // Any other command leaves done false and so ends with 2, like a failed put or get.
        done = command == L"put" ? put(arguments[2]) : command == L"get" && get(arguments[2]);
    }
    ::LocalFree(arguments);
    return done ? 0 : 2;
}
