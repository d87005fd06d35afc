/*
 * Drives and inspects the X display by running xclip, xdotool, xwininfo and xprop as shell
 * commands, with no state of its own between calls. The reading methods parse what a tool printed,
 * and since exit codes are not looked at, a tool that fails shows up as empty text, -1 or 0. Input
 * methods return once xdotool ends, which does not mean the target window has handled the events,
 * so callers poll for the effect.
 */
#include "xdisplaydriver.h"

#include "xsession.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace ts::test {

void XDisplayDriver::setSelection(const std::string& selection, const std::string& text) const
{
    // xclip stays in the background to serve the selection, so its output is redirected to keep it
    // from holding the test's own output open.
    const std::string command = "xclip -selection " + selection + " -i >/dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "w");
    // A failed assertion leaves only this method; the caller runs on.
    ASSERT_NE(pipe, nullptr);
    std::fwrite(text.data(), 1, text.size(), pipe);
    pclose(pipe);
    // Ownership passes asynchronously, so the text is read back until it matches exactly.
    ASSERT_TRUE(waitFor([&] { return readSelection(selection) == text; }));
}

std::string XDisplayDriver::readSelection(const std::string& selection) const
{
    // The owner must answer the request itself; the timeout keeps a hung one from blocking the
    // test.
    return runCommand("timeout 5 xclip -o -selection " + selection + " 2>/dev/null");
}

QRect XDisplayDriver::xGeometry(unsigned long window) const
{
    return geometryIn(windowInfo(window));
}

std::string XDisplayDriver::windowInfo(unsigned long window) const
{
    return runCommand("xwininfo -id " + std::to_string(window) + " 2>/dev/null");
}

QRect XDisplayDriver::geometryIn(const std::string& info)
{
    const auto value = [&](const std::string& label) {
        // atoi skips the blanks after the label and stops at the line's end, so "Width: 640" gives
        // 640; a missing label gives -1.
        const auto at = info.find(label);
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
    };
    return QRect(value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:"));
}

std::string XDisplayDriver::xProperty(unsigned long window, const std::string& property) const
{
    return runCommand("xprop -id " + std::to_string(window) + " " + property + " 2>/dev/null");
}

QPoint XDisplayDriver::pointer() const
{
    const std::string out = runCommand("xdotool getmouselocation --shell");
    const auto value = [&](const std::string& label) {
        const auto at = out.find(label);
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + label.size());
    };
    return QPoint(value("X="), value("Y="));
}

std::string XDisplayDriver::activeWindowName() const
{
    std::string name = runCommand("xdotool getactivewindow getwindowname 2>/dev/null");
    while (!name.empty() && name.back() == '\n') {
        name.pop_back();
    }
    return name;
}

unsigned long XDisplayDriver::activeWindow() const
{
    // With no output strtoul yields 0, which is no valid window id.
    return std::strtoul(runCommand("xdotool getactivewindow 2>/dev/null").c_str(), nullptr, 10);
}

void XDisplayDriver::movePointer(QPoint at) const
{
    runCommand("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()));
}

void XDisplayDriver::clickAt(QPoint at, int button) const
{
    runCommand("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click " +
               std::to_string(button));
}

void XDisplayDriver::drag(QPoint from, QPoint to) const
{
    // The halfway stop gives the target motion while the button is held: from (0,0) to (100,40) it
    // passes (50,20).
    const QPoint middle = (from + to) / 2;
    runCommand("xdotool mousemove " + std::to_string(from.x()) + " " + std::to_string(from.y()) + " mousedown 1" +
               " mousemove " + std::to_string(middle.x()) + " " + std::to_string(middle.y()) + " mousemove " +
               std::to_string(to.x()) + " " + std::to_string(to.y()) + " mouseup 1");
}

void XDisplayDriver::key(const std::string& keys) const
{
    runCommand("xdotool key --clearmodifiers " + keys);
}

void XDisplayDriver::type(const std::string& text) const
{
    // Quoting keeps spaces and shell characters in the text as one literal argument.
    runCommand("xdotool type --delay 30 " + shellQuote(text));
}

} // namespace ts::test
