#include "StorePackageLoadingDialog.h"

#include "MessageDialog.h"

StorePackageLoadingDialog::StorePackageLoadingDialog() : message(new MessageDialog(nullptr, 6)) {}

MessageDialog *StorePackageLoadingDialog::dialog() const {
    return message;
}

StorePackageLoadingDialog::~StorePackageLoadingDialog() {
    delete message.data();
}

int StorePackageLoadingDialog::exec() {
    return message ? message->exec() : 0;
}

void StorePackageLoadingDialog::accept() {
    if (message)
        message->accept();
}

void StorePackageLoadingDialog::close() {
    if (message)
        message->close();
}

void StorePackageLoadingDialog::setMessageImage(const QString &picture) {
    if (message)
        message->setMessageImage(picture);
}
