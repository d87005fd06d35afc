#pragma once

#include "platform/selection.h"

namespace ts::platform {

// The foreground application is made to copy its selection with a synthesised Ctrl+C, and the clipboard's 8-bit
// text (CF_TEXT, in the ANSI code page) is taken: characters the code page lacks arrive as the system's
// substitutes, as they always did. The clipboard is neither saved nor restored.
class Win32Selection final : public Selection {
public:
    QString markedText(std::chrono::milliseconds deadline) override;
    void copyToClipboard(const QString& text) override;

    // Ctrl down, C down, C up, Ctrl up, in one SendInput call so no other input comes between them.
    static void sendCopyKeystroke();
    // Empty when the clipboard offers no CF_TEXT at the moment of the test, or when the copying program keeps the
    // content from clipboard monitors or the clipboard's history (as password managers do); throws
    // std::runtime_error when it offers text but another program holds it open.
    static QString readClipboardText();
};

} // namespace ts::platform
