/*
 * Reads and writes the marker formats that tell clipboard monitors and the history to pass a
 * content by. isSecret() combines the exclusion mark, discounted when this program's own mark lies
 * beside it, with the history's yes-or-no value. markRestored() writes that pair of marks, so the
 * two functions must agree on the formats.
 */
#include "platform/win32/clipboardmarks.h"

#include <cstring>

namespace ts::platform {
namespace {

// Registering a format name returns 0 on failure, which counts as not available.
bool available(UINT format)
{
    return format != 0 && ::IsClipboardFormatAvailable(format) != 0;
}

HGLOBAL globalValue(DWORD value)
{
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(value));
    void* target = memory != nullptr ? ::GlobalLock(memory) : nullptr;
    if (target == nullptr) {
        return nullptr;
    }
    std::memcpy(target, &value, sizeof(value));
    ::GlobalUnlock(memory);
    return memory;
}

void putValue(UINT format, DWORD value)
{
    const HGLOBAL memory = format != 0 ? globalValue(value) : nullptr;
    // After a successful call the system owns the memory, so it is freed only on failure.
    if (memory != nullptr && ::SetClipboardData(format, memory) == nullptr) {
        ::GlobalFree(memory);
    }
}

} // namespace

UINT ClipboardMarks::excludeFromMonitors()
{
    return ::RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
}

UINT ClipboardMarks::restoredByThisProgram()
{
    return ::RegisterClipboardFormatW(L"Tapseek restored clipboard");
}

bool ClipboardMarks::historyForbidden()
{
    const UINT history = ::RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
    if (!available(history)) {
        return false;
    }
    const HANDLE data = ::GetClipboardData(history);
    const void* value = data != nullptr ? ::GlobalLock(data) : nullptr;
    if (value == nullptr) {
        return false;
    }
    // Data too short for a DWORD leaves this at 1, so the content counts as allowed; only a stored
    // 0 forbids.
    DWORD allowed = 1;
    if (::GlobalSize(data) >= sizeof(allowed)) {
        std::memcpy(&allowed, value, sizeof(allowed));
    }
    ::GlobalUnlock(data);
    return allowed == 0;
}

bool ClipboardMarks::isSecret()
{
    if (available(excludeFromMonitors()) && !available(restoredByThisProgram())) {
        return true;
    }
    // Asked even for a content this program put back, as its own mark cancels only the exclusion
    // mark.
    return historyForbidden();
}

void ClipboardMarks::markRestored()
{
    putValue(excludeFromMonitors(), 0);
    putValue(restoredByThisProgram(), 1);
}

} // namespace ts::platform
