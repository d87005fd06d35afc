/*
 * Appends one line per call to the file named by an environment variable, and does nothing when
 * that is unset or empty. The file is opened and closed within each call, so nothing is held
 * between marks; a failure is silent.
 */
#include "common/timinglog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace ts {

// The same lines as elsewhere: monotonic nanoseconds, the process id and the label, appended in one write.
void TimingLog::mark(const char* label)
{
    const char* path = std::getenv(kVariable);
    if (path == nullptr || *path == '\0') {
        return;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    char line[256];
    const int length =
        std::snprintf(line, sizeof line, "%lld %lu %s\n",
                      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                      static_cast<unsigned long>(::GetCurrentProcessId()), label);
    if (length <= 0) {
        return;
    }
    // Append access without general write access puts each write at the file's current end, so
    // processes sharing the file don't overwrite each other's lines.
    const HANDLE file = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    // snprintf returns the untruncated length: for 300 characters the buffer holds 255, and 255
    // are written.
    const auto size = static_cast<std::size_t>(length) < sizeof line ? static_cast<DWORD>(length)
                                                                     : static_cast<DWORD>(sizeof line - 1);
    DWORD written = 0;
    ::WriteFile(file, line, size, &written, nullptr);
    ::CloseHandle(file);
}

} // namespace ts
