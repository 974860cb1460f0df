/*
 * Defines the one logging category that the platform's trace lines share.
 */
#include "EinkLog.h"

Q_LOGGING_CATEGORY(lcEink, "quillo.eink")
