#pragma once

class QWidget;

namespace ts::platform {

// Asks the window manager for a title bar without buttons: the window can be moved, not closed, shrunk or
// enlarged from its frame. Call when the window has its native window (after it is shown).
void removeTitleBarButtons(QWidget& window);

} // namespace ts::platform
