#pragma once

#include <QString>
#include <chrono>

namespace ts::platform {

// The text the user has marked in any application, and the program's own way of handing text on.
class Selection {
public:
    virtual ~Selection() = default;

    // The marked text: the primary selection, or the clipboard when the primary selection holds no text.
    // An owner that does not answer before the deadline counts as holding no text, so a hung application
    // cannot freeze the caller.
    virtual QString markedText(std::chrono::milliseconds deadline) = 0;

    // The program that reading the marked text needs here and that is not installed; empty when nothing is
    // missing. Without it, marked text of some programs cannot be read and seems to be none.
    virtual QString missingProgram() const { return QString(); }

    // Puts the text on the clipboard only: the primary selection is what the user marked, and stays so.
    virtual void copyToClipboard(const QString& text) = 0;
};

} // namespace ts::platform
