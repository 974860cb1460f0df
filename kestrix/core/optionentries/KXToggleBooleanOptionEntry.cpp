#include "KXToggleBooleanOptionEntry.h"

void KXToggleBooleanOptionEntry::onStateChanged(bool state) {
    for (KXOptionEntry *dependent : myDependents) {
        if (dependent != nullptr) {
            dependent->setVisible(state);
        }
    }
}
