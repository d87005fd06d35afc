#pragma once

#include <QString>
#include <chrono>

namespace ts::platform {

// The selections of a second window system the program is not a client of, read without any window of ours
// having the focus: on a Wayland session whose compositor hands them to X11 programs only while an X11 window
// is active.
class ForeignSelection {
public:
    enum class Kind { Primary, Clipboard };

    virtual ~ForeignSelection() = default;

    // Empty when the selection holds no text or its owner does not answer before the deadline.
    virtual QString text(Kind kind, std::chrono::milliseconds deadline) = 0;
    // The program the reading needs when it cannot be found; empty when it can.
    virtual QString missingProgram() const { return QString(); }
};

} // namespace ts::platform
