#include "KXOptionEntry.h"

#include "KXOptionView.h"

KXOptionEntry::~KXOptionEntry() = default;

void KXOptionEntry::setVisible(bool visible) {
    myIsVisible = visible;
    if (myView != nullptr) {
        myView->setVisible(visible);
    }
}

void KXOptionEntry::setActive(bool active) {
    myIsActive = active;
    if (myView != nullptr) {
        myView->setActive(active);
    }
}

void KXOptionEntry::resetView() {
    if (myView != nullptr) {
        myView->reset();
    }
}
