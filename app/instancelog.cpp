/*
 * Defines the logging category, which by default drops messages below critical.
 */
#include "app/instancelog.h"

Q_LOGGING_CATEGORY(lcInstance, "tapseek.app.instance", QtCriticalMsg)
