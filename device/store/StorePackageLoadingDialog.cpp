#include "StorePackageLoadingDialog.h"

#include "DialogSettings.h"
#include "MessageDialog.h"

#include <QFile>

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
    if (!message) {
        return;
    }
    // The picture is named without a language (":/image/mmfail.bmp"): the
    // interface language's own is shown, the English one where a language
    // has none, so that the failure never shows as an empty bar.
    const QString prefix = QStringLiteral(":/image/");
    QString shown = picture;
    if (picture.startsWith(prefix) && picture.indexOf(QLatin1Char('/'), prefix.size()) < 0) {
        shown = languagePicture(picture.mid(prefix.size()));
        if (!QFile::exists(shown)) {
            shown = picture;
        }
    }
    message->setMessageImage(shown);
}
