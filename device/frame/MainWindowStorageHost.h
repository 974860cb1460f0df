#ifndef MAINWINDOWSTORAGEHOST_H
#define MAINWINDOWSTORAGEHOST_H

#include "StorageEventHost.h"

class MainWindow;

// The main window as the card and USB handling see it: its messages, the
// index rebuild, its redraws and the frame clock's waits.
class MainWindowStorageHost : public StorageEventHost {
public:
    explicit MainWindowStorageHost(MainWindow &window);

    void returnToMainWindow() override;
    int musicState() override;
    void closeMusicPlayer() override;
    void runMessage(int kind, bool withParent, const QString &text) override;
    void showCardMessage(int kind) override;
    void waitCardMessage() override;
    void closeCardMessage() override;
    void runClearingDialog() override;
    bool askDataTransfer() override;
    void rebuildMediaIndex() override;
    void showHome() override;
    void repaintMain() override;
    void updateMain(int value) override;
    void emitUpdate(int value) override;
    void hideSdIcon() override;
    void showBattery(bool charging) override;
    void reloadRecords() override;
    void releaseBooksDatabase() override;
    void powerOff() override;
    void after(int milliseconds, std::function<void()> work) override;
    void sleep(int milliseconds) override;
    void pollBoard() override;
    void processEvents() override;

private:
    MainWindow &window_;
};

#endif // MAINWINDOWSTORAGEHOST_H
