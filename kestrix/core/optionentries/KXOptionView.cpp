#include "KXOptionView.h"

KXOptionView::KXOptionView(const std::string &name, const std::string &tooltip,
                           const KXSharedPtr<KXOptionEntry> &entry)
    : myName(name), myTooltip(tooltip), myEntry(entry) {
    if (!myEntry.isNull()) {
        myEntry->myView = this;
    }
}

KXOptionView::~KXOptionView() {
    // Whoever else still holds the entry must not reach a dead view through it.
    if (!myEntry.isNull() && myEntry->myView == this) {
        myEntry->myView = nullptr;
    }
    myEntry.reset();
}

void KXOptionView::setVisible(bool visible) {
    if (myEntry.isNull()) {
        return;
    }
    if (visible) {
        if (!myIsCreated) {
            createItem();
            myIsCreated = true;
        }
        setActive(myEntry->isActive());
        show();
    } else if (myIsCreated) {
        hide();
    }
}

void KXOptionView::setActive(bool active) {
    if (myIsCreated) {
        setItemActive(active);
    }
}

void KXOptionView::onAccept() {
    if (myIsCreated) {
        onAcceptItem();
    }
}

void KXOptionView::reset() {}

void KXOptionView::setItemActive(bool) {}
