#ifndef STOREPACKAGEHOOKS_H
#define STOREPACKAGEHOOKS_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The loading message shown while a package is unpacked (the dialogs'
// message dialog of the "LOADING" kind).
class PackageLoadingDialog {
public:
    virtual ~PackageLoadingDialog() = default;
    // Runs the dialog modally: 1 when accepted, 0 when closed.
    virtual int exec() = 0;
    virtual void accept() = 0;
    virtual void close() = 0;
    virtual void setMessageImage(const QString &picture) = 0;
};

// A store page window showing the page file named in StorePageFilePath.
class StorePageWindow {
public:
    virtual ~StorePageWindow() = default;
    virtual void setGeometry(int x, int y, int width, int height) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Deletes the window once control is back in the event loop.
    virtual void deleteLater() = 0;
    // Whether the window is still up (its own back key closes it).
    virtual bool isShown() const { return true; }
    // Called with the next page file when the page asks to be replaced.
    virtual void onReplace(std::function<void(const QString &)> replace) = 0;
};

// The page window opened from a package, null when none (the home key
// closes it).
extern StorePageWindow *StoreTemplateWidget;

// What opening a store package needs of the dialogs and the store; the
// device program installs them.
struct StorePackageHooks {
    std::function<PackageLoadingDialog *()> makeLoadingDialog;
    std::function<StorePageWindow *()> makePageWindow;
    // The built-in unpacker, with its four arguments; 1 on success.
    std::function<int(const QList<QByteArray> &arguments)> unpack;
    // Frees what the last unpacked package left in memory.
    std::function<void()> freeStorePackageBuffers;
};

#endif // STOREPACKAGEHOOKS_H
