#pragma once

#include <QPoint>
#include <QRect>
#include <string>

namespace ts::test {

// What a scenario does and reads on its X display the way a user and the X server see it: real selections
// (owned by xclip), real pointer moves, clicks and keys (xdotool), and windows as the server has them.
class XDisplayDriver {
public:
    void setSelection(const std::string& selection, const std::string& text) const;
    std::string readSelection(const std::string& selection) const;

    // The window as the X server has it.
    QRect xGeometry(unsigned long window) const;
    std::string xProperty(unsigned long window, const std::string& property) const;
    QPoint pointer() const;
    std::string activeWindowName() const;
    unsigned long activeWindow() const;

    void movePointer(QPoint at) const;
    void clickAt(QPoint at, int button = 1) const;
    // Presses the left button at one place, moves with it held and lets go at the other.
    void drag(QPoint from, QPoint to) const;
    void key(const std::string& keys) const;
    void type(const std::string& text) const;

protected:
    std::string windowInfo(unsigned long window) const;
    static QRect geometryIn(const std::string& xwininfoText);
};

} // namespace ts::test
