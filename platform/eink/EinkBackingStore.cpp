/*
 * Pairs painting with the flush that follows, so that painted contents are reported to the screen
 * once.
 */
#include "EinkBackingStore.h"

#include "EinkScreen.h"

void EinkBackingStore::beginPaint(const QRegion &region) {
    m_painted = true;
    QFbBackingStore::beginPaint(region);
}

void EinkBackingStore::flush(QWindow *window, const QRegion &region, const QPoint &offset) {
    m_flushed = true;
    // The base flush queues the region for composition, so it runs before the screen is told.
    QFbBackingStore::flush(window, region, offset);
    if (m_painted && EinkScreen::current() != nullptr) {
        EinkScreen::current()->contentsArrived();
    }
    m_painted = false;
}
