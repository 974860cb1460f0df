#include "ShowOptionsDialogAction.h"

#include "FolivantHooks.h"

void ShowOptionsDialogAction::run() {
    void (*dialog)() = FolivantHooks::installed().optionsDialog;
    if (dialog != nullptr) {
        dialog();
    }
}
