#pragma once

#include <QLoggingCategory>

// Why a desktop's binding tool or selection program failed (QT_LOGGING_RULES="tapseek.platform.wayland=true");
// quiet otherwise.
Q_DECLARE_LOGGING_CATEGORY(lcWayland)
