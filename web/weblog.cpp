/*
 * Messages below critical, such as the warning about a failed fetch, stay off until a logging rule
 * enables them.
 */
#include "web/weblog.h"

Q_LOGGING_CATEGORY(lcWeb, "tapseek.web", QtCriticalMsg)
