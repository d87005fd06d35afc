#pragma once

#include <QLoggingCategory>

// Why a later start's hand-over did not reach the running instance (QT_LOGGING_RULES="tapseek.app.instance=true");
// quiet otherwise.
Q_DECLARE_LOGGING_CATEGORY(lcInstance)
