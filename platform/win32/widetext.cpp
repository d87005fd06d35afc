/*
 * Converts between UTF-8 and UTF-16 by asking the system twice: once for the length, then to fill
 * a string of that size.
 */
#include "platform/win32/widetext.h"

#include <windows.h>

namespace ts::platform::win32 {

std::wstring wideFromUtf8(const std::string& text)
{
    // The system call treats a size of 0 as an error, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string utf8FromWide(const std::wstring& text)
{
    if (text.empty()) {
        return {};
    }
    // The size was passed explicitly, so the length counts no terminating null: the two bytes of
    // "é" give a length of 1.
    const int size = static_cast<int>(text.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace ts::platform::win32
