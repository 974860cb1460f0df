/*
 * Waits through a replaceable function pointer, which starts as a real sleep and is never set to
 * null.
 */
#include "ImPause.h"

#include <QThread>

namespace {

void imPauseSleep(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

void (*imPauseFunction)(int) = imPauseSleep;

} // namespace

void imPause(int ms) {
    imPauseFunction(ms);
}

void setImPauseFunction(void (*pause)(int ms)) {
    imPauseFunction = pause != nullptr ? pause : imPauseSleep;
}
