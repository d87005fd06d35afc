/*
 * Duplicates the clipboard's global-memory formats into blocks this object owns, and later gives
 * them back. take() walks the formats, skips those canBeCopied() refuses and copies the rest;
 * putBack() offers each block to the system and empties the list, so the destructor frees only
 * blocks that were never offered. Each block has one owner at a time, which is why the class moves
 * but does not copy.
 */
#include "platform/win32/clipboardcontents.h"

#include "platform/win32/clipboardmarks.h"

#include <cstring>
#include <utility>

namespace ts::platform {
namespace {

// Null when the block is empty or cannot be locked or allocated; take() then leaves that format
// out and goes on.
HGLOBAL copyOf(HANDLE data)
{
    const SIZE_T size = ::GlobalSize(data);
    const void* source = size != 0 ? ::GlobalLock(data) : nullptr;
    if (source == nullptr) {
        return nullptr;
    }
    const HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    void* target = copy != nullptr ? ::GlobalLock(copy) : nullptr;
    if (target != nullptr) {
        std::memcpy(target, source, size);
        ::GlobalUnlock(copy);
    }
    ::GlobalUnlock(data);
    return target != nullptr ? copy : nullptr;
}

} // namespace

ClipboardContents::~ClipboardContents()
{
    release();
}

ClipboardContents::ClipboardContents(ClipboardContents&& other) noexcept : m_formats(std::move(other.m_formats))
{
    // A moved-from vector need not be empty, and a handle left in it would be freed twice.
    other.m_formats.clear();
}

ClipboardContents& ClipboardContents::operator=(ClipboardContents&& other) noexcept
{
    if (this != &other) {
        release();
        m_formats = std::move(other.m_formats);
        other.m_formats.clear();
    }
    return *this;
}

void ClipboardContents::release()
{
    for (const Format& format : m_formats) {
        ::GlobalFree(format.data);
    }
    m_formats.clear();
}

bool ClipboardContents::canBeCopied(UINT format)
{
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_METAFILEPICT:
    case CF_OWNERDISPLAY:
    case CF_DSPBITMAP:
    case CF_DSPENHMETAFILE:
    case CF_DSPMETAFILEPICT:
        return false;
    default:
        // Registered formats, numbered from 0xC000, pass: they lie above both ranges, 0x0200 to
        // 0x02FF and 0x0300 to 0x03FF.
        return !(format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) &&
               !(format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
    }
}

ClipboardContents ClipboardContents::take()
{
    ClipboardContents contents;
    for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
        if (!canBeCopied(format)) {
            continue;
        }
        const HANDLE data = ::GetClipboardData(format);
        const HGLOBAL copy = data != nullptr ? copyOf(data) : nullptr;
        if (copy != nullptr) {
            contents.m_formats.push_back({format, copy});
        }
    }
    return contents;
}

void ClipboardContents::putBack()
{
    const UINT exclude = ClipboardMarks::excludeFromMonitors();
    const bool nothing = m_formats.empty();
    bool marked = false;
    for (const Format& format : m_formats) {
        marked = marked || format.format == exclude;
        // The system owns the block only when the call succeeds; after a failure it is still ours
        // to free.
        if (::SetClipboardData(format.format, format.data) == nullptr) {
            ::GlobalFree(format.data);
        }
    }
    // Not release(): the blocks now belong to the system or are freed already.
    m_formats.clear();
    if (!marked && !nothing) {
        ClipboardMarks::markRestored();
    }
}

} // namespace ts::platform
