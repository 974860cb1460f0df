#ifndef KXVIEWWIDGET_H
#define KXVIEWWIDGET_H

#include "KXSharedPtr.h"
#include "KXView.h"

// The surface that shows one engine view, with up to two scroll bars, its
// picture turned by 0, 90, 180 or 270 degrees. The toolkit layer implements
// it (KXQtViewWidget). The operations below take directions in the widget's
// own (turned) terms.
class KXViewWidget {
public:
    explicit KXViewWidget(int rotationAngle = 0) : myRotationAngle(rotationAngle) {}
    KXViewWidget(const KXViewWidget &) = delete;
    KXViewWidget &operator=(const KXViewWidget &) = delete;
    virtual ~KXViewWidget() = default;

    // Reports pointer moves without a pressed button as well.
    virtual void trackPointer(bool on) = 0;
    virtual void setScrollbarEnabled(int direction, bool shown) = 0;
    virtual void setScrollbarPlacement(int direction, bool standard) = 0;
    virtual void setScrollbarParameters(int direction, int full, int from, int to) = 0;
    virtual void repaint() = 0;

    // The view must not be empty. The previous view is let go; the new one
    // gets its scroll bars pushed through the current rotation.
    void setView(const KXSharedPtr<KXView> &view);
    const KXSharedPtr<KXView> &view() const { return myView; }

    // The angle the picture is turned by: 0 while the reading application
    // shows its contents view, the stored angle otherwise.
    int rotation() const;
    int rotationAngle() const { return myRotationAngle; }
    void setRotation(int angle);

    // From the toolkit's scroll bars: turned into the view's directions and
    // passed on; nothing without a view.
    void onScrollbarMoved(int direction, int full, int from, int to);
    void onScrollbarStep(int direction, int steps);
    void onScrollbarPageStep(int direction, int steps);

protected:
    // Turns a widget direction into the view's; reversed tells that the
    // widget's axis runs against the view's. Callers set reversed to false.
    void correctDirection(int &direction, bool &reversed) const;

    // Drops the view without telling it anything else (for destructors).
    void releaseView();

private:
    KXSharedPtr<KXView> myView;
    int myRotationAngle;
};

#endif // KXVIEWWIDGET_H
