#pragma once

#include <Qt>

namespace ts {

// The keys that act on a focused control as a click does.
inline bool isActivationKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace ts
