#include "platform/wayland/waylandlog.h"

Q_LOGGING_CATEGORY(lcWayland, "tapseek.platform.wayland", QtCriticalMsg)
