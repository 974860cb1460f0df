/*
 * Hooks the refresh pass into the event loop twice: before each processEvents and, through
 * aboutToBlock, just before the loop sleeps.
 */
#include "EinkEventDispatcher.h"

#include "EinkRefresh.h"

EinkEventDispatcher::EinkEventDispatcher(QObject *parent) : QUnixEventDispatcherQPA(parent) {
    QObject::connect(this, &QAbstractEventDispatcher::aboutToBlock, this, &einkRefreshPass);
}

bool EinkEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags) {
    einkRefreshPass();
    return QUnixEventDispatcherQPA::processEvents(flags);
}
