#ifndef EINKBACKINGSTORE_H
#define EINKBACKINGSTORE_H

#include <QtFbSupport/private/qfbbackingstore_p.h>

// A window's pixels. A flush after painting is the moment new contents
// reach the screen, and it tells the screen so; a flush without painting
// (an expose) brings nothing new. Until its first flush the window has
// nothing worth showing.
class EinkBackingStore : public QFbBackingStore {
public:
    explicit EinkBackingStore(QWindow *window) : QFbBackingStore(window) {}

    void beginPaint(const QRegion &region) override;
    void flush(QWindow *window, const QRegion &region, const QPoint &offset) override;
    bool hasBeenFlushed() const { return m_flushed; }

private:
    bool m_flushed = false;
    bool m_painted = false;
};

#endif // EINKBACKINGSTORE_H
