#pragma once

#include <vector>
#include <windows.h>

namespace ts::platform {

// A copy of everything on the clipboard that lives in global memory, so the clipboard can be given back as the
// user left it after the copy keystroke has put the marked text there. Formats whose data is a GDI object or only
// drawn by its owner cannot be copied and are left out: CF_BITMAP (the system makes it again from CF_DIB),
// CF_PALETTE, CF_ENHMETAFILE and CF_METAFILEPICT (handles to metafiles), the owner-display formats and the
// private and GDI-object ranges, whose handles mean something only to the program that put them there.
class ClipboardContents final {
public:
    ClipboardContents() = default;
    ~ClipboardContents();
    ClipboardContents(ClipboardContents&& other) noexcept;
    ClipboardContents& operator=(ClipboardContents&& other) noexcept;
    ClipboardContents(const ClipboardContents&) = delete;
    ClipboardContents& operator=(const ClipboardContents&) = delete;

    // Called with the clipboard open.
    static ClipboardContents take();
    // Called with the clipboard open and emptied by this program: the copies go to the clipboard, which owns them
    // from then on. Marks the content as already seen by the clipboard's history and monitors, unless it carried
    // that mark itself, so putting it back adds nothing there.
    void putBack();

    bool isEmpty() const { return m_formats.empty(); }
    static bool canBeCopied(UINT format);

private:
    struct Format {
        UINT format;
        HGLOBAL data;
    };
    void release();

    std::vector<Format> m_formats;
};

} // namespace ts::platform
