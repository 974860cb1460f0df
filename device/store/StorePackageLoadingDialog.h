#ifndef STOREPACKAGELOADINGDIALOG_H
#define STOREPACKAGELOADINGDIALOG_H

#include "StorePackageHooks.h"

#include <QPointer>

class MessageDialog;

// The loading message the package opener shows while a package is
// unpacked: the device's "LOADING" message (kind 6, no parent), run
// modally until the opener accepts it (1) or closes it (0). It owns its
// dialog.
class StorePackageLoadingDialog : public PackageLoadingDialog {
public:
    StorePackageLoadingDialog();
    ~StorePackageLoadingDialog() override;
    StorePackageLoadingDialog(const StorePackageLoadingDialog &) = delete;
    StorePackageLoadingDialog &operator=(const StorePackageLoadingDialog &) = delete;

    int exec() override;
    void accept() override;
    void close() override;
    void setMessageImage(const QString &picture) override;

    MessageDialog *dialog() const;

private:
    QPointer<MessageDialog> message;
};

#endif // STOREPACKAGELOADINGDIALOG_H
