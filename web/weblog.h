#pragma once

#include <QLoggingCategory>

// Why a fetch failed, for a user who asks (QT_LOGGING_RULES="tapseek.web=true"); quiet otherwise. Never the search
// text: only the host and what went wrong.
Q_DECLARE_LOGGING_CATEGORY(lcWeb)
