#pragma once

#include "platform/selection.h"

#include <cstddef>

namespace ts::platform {

// The foreground application is made to copy its selection with a synthesised Ctrl+C, and the clipboard's
// Unicode text (CF_UNICODETEXT) is taken; the engine's coding decides later what of it an address can carry. The
// clipboard is saved before the keystroke and put back as soon as the copied text is read (ClipboardContents), so
// the user's own clipboard stays and the copied selection is off the clipboard before its history or a monitor
// comes to it.
class Win32Selection final : public Selection {
public:
    QString markedText(std::chrono::milliseconds deadline) override;
    void copyToClipboard(const QString& text) override;

    // Ctrl down, C down, C up, Ctrl up, in one SendInput call so no other input comes between them.
    static void sendCopyKeystroke();
    // Empty when the clipboard offers no text at the moment of the test, or when the copying program keeps the
    // content from clipboard monitors or the clipboard's history (as password managers do); throws
    // std::runtime_error when it offers text but another program holds it open.
    static QString readClipboardText();
    // The text of a CF_UNICODETEXT block of the given size in bytes: up to its first null character, and never
    // beyond the block, as a program may put text there without one; a character cut in half at the end of the
    // block is dropped.
    static QString unicodeText(const void* data, std::size_t bytes);
};

} // namespace ts::platform
