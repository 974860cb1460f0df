/*
 * Registers three compiled-in resource sets; the static local runs the lambda on the first call
 * only.
 */
#include "DialogResources.h"

int qInitResources_dialogs();
int qInitResources_im();
int qInitResources_translations();

void ensureDialogResources() {
    static const bool loaded = [] {
        qInitResources_dialogs();
        qInitResources_im();
        qInitResources_translations();
        return true;
    }();
    (void)loaded;
}
