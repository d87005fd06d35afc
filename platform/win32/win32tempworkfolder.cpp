#include "platform/tempworkfolder.h"
#include "platform/win32/widetext.h"

#include <array>
#include <system_error>
#include <windows.h>

namespace ts::platform {

// Below the user's own temporary folder, which other users cannot enter; CreateDirectoryW fails on a name that
// is already there, so the folder is always a fresh one.
TempWorkFolder::TempWorkFolder()
{
    std::array<wchar_t, MAX_PATH + 1> base{};
    const DWORD length = ::GetTempPathW(static_cast<DWORD>(base.size()), base.data());
    if (length == 0 || length > base.size()) {
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                "cannot create a work folder");
    }
    const std::wstring parent(base.data(), length);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = parent + L"tapseek-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(attempt);
        if (::CreateDirectoryW(name.c_str(), nullptr) != 0) {
            std::string path = win32::utf8FromWide(name);
            for (char& c : path) {
                if (c == '\\') {
                    c = '/';
                }
            }
            m_path = path + "/";
            return;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "cannot create a work folder");
}

} // namespace ts::platform
