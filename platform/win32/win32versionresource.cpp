#include "platform/win32/widetext.h"
#include "version/versionrecordfile.h"

#include <vector>
#include <windows.h>

namespace ts {

// The fixed part of the version resource holds the four numbers and the file flags, whose bits are the ones the
// record uses.
std::optional<VersionRecord> readVersionRecord(const std::string& path)
{
    const std::wstring file = platform::win32::wideFromUtf8(path);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<char> data(size);
    if (::GetFileVersionInfoW(file.c_str(), 0, size, data.data()) == 0) {
        return std::nullopt;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) == 0 || fixed == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != VS_FFI_SIGNATURE) {
        return std::nullopt;
    }
    return makeVersionRecord(HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                             HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS),
                             fixed->dwFileFlags & fixed->dwFileFlagsMask);
}

} // namespace ts
