#ifndef KXVIEW_H
#define KXVIEW_H

#include <string>

#include "KXColor.h"
#include "KXObjectWithRTTI.h"

class KXPaintContext;
class KXViewWidget;

// A drawable engine view: it paints itself on its paint context and takes
// pointer and scroll-bar events. Pointer points arrive already turned into
// view coordinates by the widget. The view owns neither its widget nor its
// context.
class KXView : public KXObjectWithRTTI {
public:
    // Directions are integers: 0 vertical, anything else horizontal.
    enum Direction { VERTICAL = 0, HORIZONTAL = 1 };

    static const KXTypeId TYPE_ID;

    // What the view wants one of its scroll bars to show: the part
    // from .. to of a whole of size full.
    struct ScrollBarInfo {
        bool enabled = false;
        bool standardPlacement = true;
        int full = 100;
        int from = 0;
        int to = 100;
    };

    explicit KXView(KXPaintContext &context);
    ~KXView() override = default;

    const KXTypeId &typeId() const override { return TYPE_ID; }

    virtual const std::string &caption() const = 0;
    virtual void paint() = 0;

    // Each answers whether the view handled the event.
    virtual bool onPointerPress(int x, int y);
    virtual bool onPointerRelease(int x, int y);
    virtual bool onPointerMove(int x, int y); // no button held
    virtual bool onPointerDrag(int x, int y); // button held
    virtual bool onPointerTap(int x, int y);

    virtual KXColor backgroundColor() const = 0;

    virtual void onScrollbarMoved(int direction, int full, int from, int to);
    // steps is +1 or -1.
    virtual void onScrollbarStep(int direction, int steps);
    virtual void onScrollbarPageStep(int direction, int steps);

    KXViewWidget *viewWidget() const { return myViewWidget; }
    KXPaintContext &context() const { return myContext; }

    const ScrollBarInfo &scrollbarInfo(int direction) const;

    void setScrollbarEnabled(int direction, bool enabled);
    void setScrollbarPlacement(int direction, bool standard);
    void setScrollbarParameters(int direction, int full, int from, int to);

    // Push the stored scroll-bar settings to the widget through its current
    // rotation; nothing while no widget shows the view.
    void updateScrollbarState();
    void updateScrollbarPlacement();
    void updateScrollbarParameters();

private:
    ScrollBarInfo &info(int direction);
    void pushScrollbarParameters(int widgetDirection, const ScrollBarInfo &info, bool reversed);

    KXViewWidget *myViewWidget = nullptr;
    KXPaintContext &myContext;
    ScrollBarInfo myVerticalScrollbar;
    ScrollBarInfo myHorizontalScrollbar;

    friend class KXViewWidget; // sets myViewWidget when it takes or drops the view
};

#endif // KXVIEW_H
