#pragma once

class QWidget;

namespace ts::quicksearch {

// 100 gives 255, 50 gives 127, 10 gives 25 (integer division, as the stored percent is rounded down).
int percentToAlpha(int percent);

// Returns whether the opacity was applied; without layered windows (no compositing manager) the window stays
// opaque and nothing is changed.
bool applyOpacity(QWidget& window, int alpha, bool layeredWindowsAvailable);

} // namespace ts::quicksearch
