#include "quicksearch/transparency.h"

#include <QWidget>
#include <algorithm>

namespace ts::quicksearch {

// The settings page writes 10 to 100. Anything below 10 would leave a window too faint to find, though it
// still takes the keyboard, so the lowest value the page offers is the floor.
int percentToAlpha(int percent)
{
    const int clamped = std::clamp(percent, 10, 100);
    return clamped * 255 / 100;
}

bool applyOpacity(QWidget& window, int alpha, bool layeredWindowsAvailable)
{
    if (!layeredWindowsAvailable) {
        return false;
    }
    window.setWindowOpacity(alpha / 255.0);
    return true;
}

} // namespace ts::quicksearch
