/*
 * Opacity is answered from the constructor's flag; activation leaves the widget untouched.
 */
#include "fakewindows.h"

namespace ts::test {

FakeWindows::FakeWindows(bool opacity) : m_opacity(opacity) {}

bool FakeWindows::opacityAvailable() const
{
    return m_opacity;
}

bool FakeWindows::activate(QWidget&)
{
    return true;
}

} // namespace ts::test
