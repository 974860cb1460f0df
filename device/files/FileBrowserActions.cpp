/*
 * Passes the menu's choices to the file browser, and to the paste object of fileManage for copy,
 * cut and paste. The browser is looked up anew at each call, so no pointer to a closed one is kept
 * here.
 */
#include "FileBrowserActions.h"

#include "FileBrowser.h"
#include "FileManage.h"
#include "ScreenOpeners.h"

namespace {

FileBrowser *fileBrowserActionsBrowser() {
    // The cast gives null both for no widget and for a widget of another type, so callers need one
    // test.
    return qobject_cast<FileBrowser *>(FileBrowserWidget);
}

void fileBrowserActionsMode(int mode) {
    if (FileBrowser *browser = fileBrowserActionsBrowser()) {
        browser->setHandleMode(mode);
    }
}

} // namespace

void FileBrowserActions::selectForDelete() {
    fileBrowserActionsMode(FileBrowser::DeleteMode);
}

void FileBrowserActions::selectMode5() {
    fileBrowserActionsMode(5);
}

void FileBrowserActions::selectMode6() {
    fileBrowserActionsMode(6);
}

void FileBrowserActions::selectForFavourite() {
    fileBrowserActionsMode(FileBrowser::FavouriteMode);
}

void FileBrowserActions::gotoPage(int page) {
    if (FileBrowser *browser = fileBrowserActionsBrowser()) {
        browser->gotoPage(page);
    }
}

void FileBrowserActions::newFolder(const QString &name) {
    if (FileBrowser *browser = fileBrowserActionsBrowser()) {
        browser->newFolder(name);
    }
}

void FileBrowserActions::copy() {
    if (FileBrowser *browser = fileBrowserActionsBrowser()) {
        // The marks are emptied before the mode is set, because setHandleMode leaves them alone
        // for copy and cut and its redraw shows them.
        fileManage.filePaste().copy();
        browser->setHandleMode(FileBrowser::CopyMode);
    }
}

void FileBrowserActions::cut() {
    if (FileBrowser *browser = fileBrowserActionsBrowser()) {
        fileManage.filePaste().cut();
        browser->setHandleMode(FileBrowser::CutMode);
    }
}

void FileBrowserActions::paste() {
    if (FileBrowser *browser = fileBrowserActionsBrowser()) {
        // Leaving the marking mode keeps the marks, which name what is pasted.
        browser->setHandleMode(FileBrowser::OpenMode);
        fileManage.filePaste().paste(browser->currentFolder());
    }
}
