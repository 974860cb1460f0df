#include "KXOptionsDialog.h"

#include "KXDialogContent.h"

KXOptionsDialog::~KXOptionsDialog() {
    for (KXDialogContent *tab : myTabs) {
        delete tab;
    }
}

KXDialogContent &KXOptionsDialog::addTab(KXDialogContent *tab) {
    myTabs.push_back(tab);
    return *tab;
}
