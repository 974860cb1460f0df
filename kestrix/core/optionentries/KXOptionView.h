#ifndef KXOPTIONVIEW_H
#define KXOPTIONVIEW_H

#include <string>

#include "KXOptionEntry.h"
#include "KXSharedPtr.h"

// The platform's control for one option entry. The view shares ownership of
// its entry and makes its toolkit items only when it is first shown, so a
// page whose entries were never shown applies nothing on accept.
class KXOptionView {
public:
    // The view becomes the entry's view. An empty entry makes a view that
    // never shows or applies anything.
    KXOptionView(const std::string &name, const std::string &tooltip,
                 const KXSharedPtr<KXOptionEntry> &entry);
    KXOptionView(const KXOptionView &) = delete;
    KXOptionView &operator=(const KXOptionView &) = delete;
    virtual ~KXOptionView();

    const std::string &name() const { return myName; }
    const std::string &tooltip() const { return myTooltip; }

    // Showing makes the items on first use and gives them the entry's active
    // state; hiding touches only items that exist.
    void setVisible(bool visible);
    void setActive(bool active);
    // Hands the shown value to the entry, once the items exist.
    void onAccept();

    // Reads the entry's values into the control again. Called also before
    // the items exist, which a platform view must accept.
    virtual void reset();

protected:
    virtual void createItem() = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual void setItemActive(bool active);
    virtual void onAcceptItem() = 0;

    const KXSharedPtr<KXOptionEntry> &entry() const { return myEntry; }
    bool isCreated() const { return myIsCreated; }

private:
    std::string myName;
    std::string myTooltip;
    KXSharedPtr<KXOptionEntry> myEntry;
    bool myIsCreated = false;
};

#endif // KXOPTIONVIEW_H
