#ifndef READVQKINFOHANDLE_H
#define READVQKINFOHANDLE_H

#include <QString>
#include <QWidget>

#include "StorePackageHooks.h"

// Opens a store package from the card or the flash: unpacks its page
// description under a loading message, keeps its cover next to it and
// shows its first page.
class ReadVQKInfoHandle : public QWidget {
    Q_OBJECT

public:
    explicit ReadVQKInfoHandle(QWidget *parent = nullptr);
    ~ReadVQKInfoHandle() override;

    void openPackage(const QString &fileName, const QString &folder);
    int DecodeJasonFile(const QString &packagePath);

    // The package's path in mount form: "/sd/..." on the card, "/flash/..."
    // on the flash, the folder with a trailing "/" and the file name.
    static QString mountPath(const QString &fileName, const QString &folder);

    const QString &currentPackagePath() const { return packagePath; }

    static StorePackageHooks hooks;
    // The delays of the unpacking and of the failure message (tests set 0).
    static int unpackDelayMs;
    static int failureDelayMs;

public slots:
    void NetWidget_slot(const QString &pageFile);
    void WifiDecodeJason_slot();
    void WifiDecodeError();

private:
    void showPage();

    QString packagePath;
    // The status of the screen the package was opened from.
    int openerStatus = 0;
    PackageLoadingDialog *loadingDialog = nullptr;
};

#endif // READVQKINFOHANDLE_H
