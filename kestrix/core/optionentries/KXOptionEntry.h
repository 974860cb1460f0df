#ifndef KXOPTIONENTRY_H
#define KXOPTIONENTRY_H

class KXOptionView;

// The model of one control on a dialog page: what kind of control it is, its
// initial value and choices, and what happens to the final value when the
// dialog is accepted. The platform's view (KXOptionView) shows it and owns it.
class KXOptionEntry {
public:
    enum Kind {
        CHOICE = 0,
        BOOLEAN = 1,
        BOOLEAN3 = 2,
        STRING = 3,
        PASSWORD = 4,
        SPIN = 5,
        COMBO = 6,
        COLOR = 7,
        KEY = 8,
        ORDER = 9,
        MULTILINE = 10,
        STATIC_TEXT = 11,
    };

    KXOptionEntry() = default;
    KXOptionEntry(const KXOptionEntry &) = delete;
    KXOptionEntry &operator=(const KXOptionEntry &) = delete;
    virtual ~KXOptionEntry();

    virtual Kind kind() const = 0;
    // Both flags are kept when there is no view yet: a view made later takes
    // them when it is first shown.
    virtual void setVisible(bool visible);
    virtual void setActive(bool active);

    bool isVisible() const { return myIsVisible; }
    bool isActive() const { return myIsActive; }
    // Lets the view read the entry's values again, as soon as the view
    // object exists (even before its items were made).
    void resetView();
    // Empty until a view was made for the entry.
    KXOptionView *view() const { return myView; }

private:
    friend class KXOptionView;

    KXOptionView *myView = nullptr;
    bool myIsVisible = true;
    bool myIsActive = true;
};

#endif // KXOPTIONENTRY_H
