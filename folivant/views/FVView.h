#ifndef FVVIEW_H
#define FVVIEW_H

#include <string>

#include "KXBooleanOption.h"
#include "KXRunnable.h"
#include "KXSharedPtr.h"
#include "KXTextView.h"

struct KXTextElementArea;

// The base of the reading application's text views: it answers the text
// view's questions from the reading-view options (margins, colours),
// the indicator style and the base text style, and turns a short press and
// release that the text view left alone into a tap that turns the page.
class FVView : public KXTextView {
public:
    // Scrolls the view for a tap at a height when run.
    class TapScroller : public KXRunnable {
    public:
        TapScroller(FVView &view, int y) : myView(view), myY(y) {}
        void run() override;

    private:
        FVView &myView;
        const int myY;
    };

    // A press still counts as a tap within this many pixels either way.
    static constexpr int TapTolerance = 5;

    explicit FVView(KXPaintContext &context);
    ~FVView() override;

    const std::string &caption() const override { return myCaption; }
    bool onPointerPress(int x, int y) override;
    bool onPointerRelease(int x, int y) override;
    bool onPointerMove(int x, int y) override;
    bool onPointerDrag(int x, int y) override;
    bool onPointerTap(int x, int y) override;
    KXColor backgroundColor() const override;
    KXSharedPtr<KXTextPositionIndicatorInfo> indicatorInfo() const override;
    int doubleClickDelay() const override { return 0; }
    int leftMargin() const override;
    int rightMargin() const override;
    int topMargin() const override;
    int bottomMargin() const override;
    KXSharedPtr<KXTextStyle> baseStyle() const override;
    KXColor color(const std::string &style) const override;
    bool isSelectionEnabled() const override;

    virtual bool isSearchEnabled() const { return true; }
    // 200 while selection is on, else 0.
    int selectionValue() const;

    // Turns the page back for a tap in the upper half, forward otherwise,
    // through the application's tap-scrolling actions.
    void tapScroll(int y);
    // The letters of a laid-out word (leading and trailing non-letters
    // dropped); empty for anything else.
    std::string wordInArea(const KXTextElementArea &area) const;

    // "ui"/"Options"/"IsSelectionEnabled", shared by the program.
    static KXBooleanOption &selectionOption();
    // The board's "PlatformOptions"/"FingerTapDetectable": whether a tap
    // comes from a finger the board tells apart from a stylus.
    static KXBooleanOption &fingerTapDetectableOption();

    bool isPressPending() const { return myPressPending; }
    const KXSharedPtr<KXRunnable> &pendingTapScroller() const { return myPendingTapScroller; }

protected:
    // Offered the pointer events the text view did not consume.
    virtual bool onUnhandledPointerPress(int x, int y);
    virtual bool onUnhandledPointerRelease(int x, int y);
    virtual bool onUnhandledPointerMove(int x, int y);
    virtual bool onUnhandledPointerDrag(int x, int y);

private:
    bool isNearPress(int x, int y) const;

    std::string myCaption;
    int myPressX = 0;
    int myPressY = 0;
    bool myPressPending = false;
    KXSharedPtr<KXRunnable> myPendingTapScroller;
};

#endif // FVVIEW_H
