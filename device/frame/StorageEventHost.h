#ifndef STORAGEEVENTHOST_H
#define STORAGEEVENTHOST_H

#include <QString>

#include <functional>

// What the card and USB handling need of the main window and the screens
// around it. The main window implements it; the handlers decide when and in
// which order, the host knows how (dialogs, the index rebuild, redraws).
class StorageEventHost {
public:
    virtual ~StorageEventHost();

    // Closes every open screen down to the home screen.
    virtual void returnToMainWindow() = 0;
    // 0 stopped, 1 playing, 2 paused.
    virtual int musicState() = 0;
    // Stops playback (its threads end and the song's file is closed, so its
    // storage can go) and closes the player when one is open; stopped after.
    virtual void closeMusicPlayer() = 0;

    // A status message of the kind (text replaces the picture's words when
    // not empty), run modally until it ends itself, then deleted; without
    // a parent when withParent is false.
    virtual void runMessage(int kind, bool withParent, const QString &text) = 0;
    // The card's message (main window as parent), shown without a loop of
    // its own; the wait runs it until it ends itself and deletes it, the
    // close ends and deletes it at once. Each does nothing without one.
    virtual void showCardMessage(int kind) = 0;
    virtual void waitCardMessage() = 0;
    virtual void closeCardMessage() = 0;
    // The white clearing dialog, run modally until it ends itself.
    virtual void runClearingDialog() = 0;
    // The question whether a PC gets the storage: true data transfer,
    // false charging.
    virtual bool askDataTransfer() = 0;

    // The media index rebuilt from the storage and the home counts re-read.
    virtual void rebuildMediaIndex() = 0;
    // The home screen drawn again with its counts and icons.
    virtual void showHome() = 0;
    // The main window repainted (a full refresh when UiFreshMode is 0).
    virtual void repaintMain() = 0;
    // The main window's update_slot(value) and update_signal(value).
    virtual void updateMain(int value) = 0;
    virtual void emitUpdate(int value) = 0;
    virtual void hideSdIcon() = 0;
    // The home battery icon: the charging picture or the level's.
    virtual void showBattery(bool charging) = 0;

    // The loader reads the records again (FileInfoInitState is 2 already):
    // the timer goes back to its start-up pace.
    virtual void reloadRecords() = 0;
    // Closes the reading engine's databases (an open book saved first).
    virtual void releaseBooksDatabase() = 0;
    // Switches the device off the way the power key does.
    virtual void powerOff() = 0;

    // Runs the work once after the delay, on the GUI thread.
    virtual void after(int milliseconds, std::function<void()> work) = 0;
    // Waits, handling no events (the GUI thread is meant to block).
    virtual void sleep(int milliseconds) = 0;
    // Lets the board's events arrive while the GUI thread waits (the
    // simulated board's control FIFO); nothing on the device.
    virtual void pollBoard() = 0;
    // Lets the toolkit handle what is pending once.
    virtual void processEvents() = 0;
};

#endif // STORAGEEVENTHOST_H
