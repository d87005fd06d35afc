/*
 * Reads, tests and replaces files as wholes. writeWholeFile resolves a link to its target, fills a
 * new, randomly named file next to that and moves it into place, so the target's old content stays
 * until the new one is complete. An interrupted write can leave the temporary file behind;
 * removeStaleTemporaryFiles finds such files by their name pattern and deletes them. Reading,
 * testing and writing share one idea of a regular file, taken from its attributes.
 */
#include "common/temporaryname.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "platform/win32/widetext.h"

#include <array>
#include <random>
#include <windows.h>

// The whole-file rules on Windows: a temporary file beside the target, flushed, then moved over the target with
// MoveFileExW, which replaces it in one step. Paths are UTF-8 with "/" or "\" between their parts.
namespace ts {
namespace {

// Owns one handle. Closing is also a step of its own, because the writer must know that it
// succeeded and must let go of the file before moving it.
class FileHandle final {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    // True when there is nothing left to close, so a failure path and the destructor can both call
    // it again. The handle is forgotten even when CloseHandle fails, so it is never closed twice.
    bool close()
    {
        if (m_handle == INVALID_HANDLE_VALUE) {
            return true;
        }
        const bool closed = ::CloseHandle(m_handle) != 0;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

std::wstring wide(const std::string& path)
{
    return platform::win32::wideFromUtf8(path);
}

DWORD attributesOf(const std::string& path)
{
    return ::GetFileAttributesW(wide(path).c_str());
}

// The invalid value has all its bits set, so it is tested for by itself. Reparse points are not
// excluded: a link to a file counts as a regular file.
bool isRegularFile(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

// Six characters as mkstemp makes them, with one capital or digit at least, so isTemporaryName knows them.
std::string randomSuffix()
{
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // The array's size counts the closing null: 62 characters make 63 bytes, so the last index is
    // 61, the "9".
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kCharacters - 2);
    std::uniform_int_distribution<std::size_t> capital(0, 25);
    std::string suffix;
    for (int i = 0; i < 5; ++i) {
        suffix += kCharacters[pick(device)];
    }
    // Indexes 0 to 25 are the capitals, so this character meets the name rule whatever the other
    // five are.
    suffix += kCharacters[capital(device)];
    return suffix;
}

// Empty input succeeds without a write, which leaves an empty file.
bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        // WriteFile counts in 32 bits, so large content goes in pieces of at most 1 GiB: 2.5 GiB
        // takes three writes if each is taken whole.
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        // A write that succeeds with nothing written counts as a failure; otherwise the loop would
        // never end.
        if (::WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// A link is written through, as on Linux: the file it leads to is replaced in its own folder and the link stays.
// Moving the new file over the link's own path would put a plain file in its place. Empty when the link leads
// nowhere that can be opened.
std::string writtenFile(const std::string& path)
{
    const DWORD attributes = attributesOf(path);
    // A path that doesn't exist yet comes back as it is, so that a new file can be made there.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    // No access rights are needed to ask for the name, and without FILE_FLAG_OPEN_REPARSE_POINT
    // the open follows the link to its end.
    FileHandle target(::CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!target.isOpen()) {
        return std::string();
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(target.get(), final.data(), static_cast<DWORD>(final.size()),
                                               FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // On success the length leaves out the closing null; when the buffer is too small it is the
    // size needed, null included. A path of 300 characters gives 301 first, then 300 from the
    // enlarged buffer.
    if (length >= final.size()) {
        final.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(target.get(), final.data(), static_cast<DWORD>(final.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    // Tested again, as the second call can fail too, or the path can have grown between the two.
    if (length == 0 || length >= final.size()) {
        return std::string();
    }
    final.resize(length);
    return platform::win32::utf8FromWide(final);
}

} // namespace

std::optional<std::string> readWholeFile(const std::string& path)
{
    if (!isRegularFile(attributesOf(path))) {
        return std::nullopt;
    }
    FileHandle file(::CreateFileW(wide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    // The attributes were read by path before the open, so the type is checked once more on the
    // handle itself.
    if (!file.isOpen() || ::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    std::string content;
    std::array<char, 65536> buffer{};
    for (;;) {
        DWORD got = 0;
        // An error midway gives no content rather than the part read so far; an empty file gives
        // an empty string.
        if (::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) == 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return content;
        }
        content.append(buffer.data(), got);
    }
}

bool fileExists(const std::string& path)
{
    return isRegularFile(attributesOf(path));
}

// Not the opposite of fileExists: both are false for a missing path, which is what lets
// writeWholeFile create one.
bool isNotARegularFile(const std::string& path)
{
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !isRegularFile(attributes);
}

void writeWholeFile(const std::string& linkOrFile, std::string_view bytes)
{
    if (isNotARegularFile(linkOrFile)) {
        throw WriteError(linkOrFile);
    }
    const std::string path = writtenFile(linkOrFile);
    if (path.empty()) {
        throw WriteError(linkOrFile);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = path + "." + randomSuffix();
        // CREATE_NEW refuses a name that is taken, and the share mode of 0 keeps others from
        // opening the file while it is being filled.
        FileHandle file(::CreateFileW(wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.isOpen()) {
            // Only a taken name is worth another suffix; any other error would meet the next
            // attempt as well.
            if (::GetLastError() == ERROR_FILE_EXISTS) {
                continue;
            }
            throw WriteError(path);
        }
        // The order matters: the content is flushed before the move makes it visible, and the
        // handle is closed first because a file open without delete sharing can't be moved.
        const bool written = writeAll(file.get(), bytes) && ::FlushFileBuffers(file.get()) != 0 && file.close() &&
                             ::MoveFileExW(wide(temporary).c_str(), wide(path).c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (!written) {
            // Closed before the deletion for the same reason; this does nothing if the move was
            // the step that failed.
            file.close();
            ::DeleteFileW(wide(temporary).c_str());
            throw WriteError(path);
        }
        return;
    }
    throw WriteError(path);
}

void removeStaleTemporaryFiles(const std::string& folder)
{
    // "data" becomes "data/", while an empty folder stays empty and so means the current one.
    const std::string prefix = folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder : folder + "/";
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(wide(prefix + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string name = platform::win32::utf8FromWide(entry.cFileName);
        // Folders and links are passed over even when their names match the pattern.
        const bool plainFile =
            (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
        if (plainFile && isTemporaryName(name)) {
            ::DeleteFileW(wide(prefix + name).c_str());
        }
    } while (::FindNextFileW(search, &entry) != 0);
    ::FindClose(search);
}

} // namespace ts
