#ifndef KXNULLVIEWWIDGET_H
#define KXNULLVIEWWIDGET_H

#include "KXViewWidget.h"

// A view widget with no surface and no scroll bars, for laying books out
// without a screen (tools, benchmarks, tests).
class KXNullViewWidget : public KXViewWidget {
public:
    void trackPointer(bool) override {}
    void setScrollbarEnabled(int, bool) override {}
    void setScrollbarPlacement(int, bool) override {}
    void setScrollbarParameters(int, int, int, int) override {}
    void repaint() override {}
};

#endif // KXNULLVIEWWIDGET_H
