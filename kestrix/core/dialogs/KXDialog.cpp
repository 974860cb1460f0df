/*
 * Forwards the dialog's operations to its single page, which it owns and deletes. Before a page is
 * set, additions and acceptance do nothing, and lookups give the shared missing resource.
 */
#include "KXDialog.h"

#include "KXDialogContent.h"
#include "KXMissingResource.h"
#include "KXOptionEntry.h"

KXDialog::~KXDialog() {
    delete myContent;
}

void KXDialog::setContent(KXDialogContent *content) {
    // Setting the same page again must not delete it, or the dialog would keep a dangling pointer.
    if (content != myContent) {
        delete myContent;
        myContent = content;
    }
}

// Without a page an entry has no view to own it, so it goes at once.
void KXDialog::addOption(const std::string &key, KXOptionEntry *entry) {
    if (myContent != nullptr) {
        myContent->addOption(key, entry);
    } else {
        delete entry;
    }
}

void KXDialog::addOptionForOption(const std::string &key, KXSimpleOption &option) {
    if (myContent != nullptr) {
        // The page creates the entry itself, so without a page there is none to free.
        myContent->addOptionForOption(key, option);
    }
}

void KXDialog::addOptionView(const std::string &name, const std::string &tooltip,
                             KXOptionEntry *entry) {
    if (myContent != nullptr) {
        myContent->addOptionView(name, tooltip, entry);
    } else {
        delete entry;
    }
}

void KXDialog::acceptValues() {
    if (myContent != nullptr) {
        myContent->accept();
    }
}

const KXResource &KXDialog::resource(const std::string &key) const {
    if (myContent != nullptr) {
        return myContent->resource(key);
    }
    // The result is a reference, so it needs an object that outlives this call.
    return KXMissingResource::instance();
}
