#ifndef EINKLOG_H
#define EINKLOG_H

#include <QLoggingCategory>

// Trace lines of the controller library, the refresh and the buttons
// ("quillo.eink"); silence them with QT_LOGGING_RULES="quillo.eink.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcEink)

#endif // EINKLOG_H
