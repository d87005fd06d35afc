#pragma once

#include <string>

// The program keeps paths in std::string as UTF-8; the system's wide functions take UTF-16.
namespace ts::platform::win32 {

std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& text);

} // namespace ts::platform::win32
