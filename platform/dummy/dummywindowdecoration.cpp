/*
 * Leaves the title bar of every window as it is.
 */
#include "windowdecoration.h"

namespace ts::platform {

void removeTitleBarButtons(QWidget&) {}

} // namespace ts::platform
