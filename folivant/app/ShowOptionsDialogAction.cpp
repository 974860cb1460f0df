/*
 * Runs the options dialog, or does nothing when the wrapper holds none.
 */
#include "ShowOptionsDialogAction.h"

#include "KXOptionsDialog.h"
#include "ReaderOptionsDialog.h"

void ShowOptionsDialogAction::run() {
    ReaderOptionsDialog dialog;
    if (!dialog.dialog().isNull()) {
        dialog.dialog()->run();
    }
}
