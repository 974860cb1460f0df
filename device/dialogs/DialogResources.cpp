#include "DialogResources.h"

int qInitResources_dialogs();
int qInitResources_im();

void ensureDialogResources() {
    static const bool loaded = [] {
        qInitResources_dialogs();
        qInitResources_im();
        return true;
    }();
    (void)loaded;
}
