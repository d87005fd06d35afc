#include "common/fileownership.h"
#include "platform/win32/widetext.h"

#include <aclapi.h>
#include <memory>
#include <sddl.h>
#include <vector>
#include <windows.h>

// Who may change a file is what its access list grants. The user, the system account and the administrators
// may; a grant of write access to anybody else, or an owner other than these, makes the file untrusted.
namespace ts {
namespace {

constexpr ACCESS_MASK kChangingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                        FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE |
                                        GENERIC_ALL;

std::vector<char> currentUserSid()
{
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token) == 0) {
        return {};
    }
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> buffer(size);
    const bool ok = size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) != 0;
    ::CloseHandle(token);
    if (!ok) {
        return {};
    }
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    std::vector<char> copy(::GetLengthSid(sid));
    ::CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid);
    return copy;
}

bool isWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type)
{
    return ::IsWellKnownSid(sid, type) != 0;
}

bool isTrustedSid(PSID sid, const std::vector<char>& user)
{
    return (!user.empty() && ::EqualSid(sid, const_cast<char*>(user.data())) != 0) ||
           isWellKnown(sid, WinLocalSystemSid) || isWellKnown(sid, WinBuiltinAdministratorsSid) ||
           isWellKnown(sid, WinCreatorOwnerSid);
}

enum class Entry { Grants, GrantsNothing, Unknown };

// Which entries of an access list can grant a right. Denials, audits, alarms and labels only take away or
// watch; the allowed kinds with a plain mask and SID are read. An entry of any other kind (object, compound, or
// one newer than this code) is not understood, and a folder that has one is not trusted.
Entry kindOf(BYTE aceType)
{
    switch (aceType) {
    case ACCESS_ALLOWED_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_ACE_TYPE:
        return Entry::Grants;
    case ACCESS_DENIED_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_ACE_TYPE:
    case ACCESS_DENIED_OBJECT_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE:
    case SYSTEM_AUDIT_ACE_TYPE:
    case SYSTEM_ALARM_ACE_TYPE:
    case SYSTEM_AUDIT_OBJECT_ACE_TYPE:
    case SYSTEM_ALARM_OBJECT_ACE_TYPE:
    case SYSTEM_AUDIT_CALLBACK_ACE_TYPE:
    case SYSTEM_ALARM_CALLBACK_ACE_TYPE:
    case SYSTEM_AUDIT_CALLBACK_OBJECT_ACE_TYPE:
    case SYSTEM_ALARM_CALLBACK_OBJECT_ACE_TYPE:
    case SYSTEM_MANDATORY_LABEL_ACE_TYPE:
        return Entry::GrantsNothing;
    default:
        return Entry::Unknown;
    }
}

bool isLinkOrMissing(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool makeFolderWithParents(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"/\\", path.size() > 1 ? path.size() - 2 : 0);
    if (slash != std::wstring::npos && slash > 0 && path[slash - 1] != L':') {
        const std::wstring parent = path.substr(0, slash);
        if (::GetFileAttributesW(parent.c_str()) == INVALID_FILE_ATTRIBUTES && !makeFolderWithParents(parent)) {
            return false;
        }
    }
    return ::CreateDirectoryW(path.c_str(), nullptr) != 0 || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

} // namespace

// Folders below the user's profile inherit an access list that closes them to other users.
bool isPrivateFolder(const std::string& path)
{
    const std::wstring wide = platform::win32::wideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && isChangeableOnlyByTheUser(path);
}

bool makePrivateFolder(const std::string& path)
{
    return !path.empty() && makeFolderWithParents(platform::win32::wideFromUtf8(path)) && isPrivateFolder(path);
}

bool isChangeableOnlyByTheUser(const std::string& path)
{
    const std::wstring wide = platform::win32::wideFromUtf8(path);
    if (isLinkOrMissing(wide)) {
        return false;
    }
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                &owner, nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const std::unique_ptr<void, HLOCAL (*)(HLOCAL)> release(descriptor, ::LocalFree);
    const std::vector<char> user = currentUserSid();
    // No access list at all grants everything to everyone.
    if (owner == nullptr || !isTrustedSid(owner, user) || dacl == nullptr) {
        return false;
    }
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (::GetAce(dacl, index, &entry) == 0) {
            return false;
        }
        const Entry kind = kindOf(static_cast<const ACE_HEADER*>(entry)->AceType);
        if (kind == Entry::Unknown) {
            return false;
        }
        if (kind == Entry::GrantsNothing) {
            continue;
        }
        // The callback kind begins like the plain one: header, mask, then the SID.
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        const PSID sid = const_cast<DWORD*>(&allowed->SidStart);
        if ((allowed->Mask & kChangingRights) != 0 && !isTrustedSid(sid, user)) {
            return false;
        }
    }
    return true;
}

} // namespace ts
