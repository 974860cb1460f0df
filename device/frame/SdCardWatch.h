#ifndef SDCARDWATCH_H
#define SDCARDWATCH_H

#include <cstdint>
#include <string>

// SdCardnotPluginFlag, SdChangeFlag, UsbStorageExported.
#include "FrameStorageEvents.h"

class StorageEventHost;

// Sd_Data_Io_Error: set by readers and the player when the card went
// away under them.
#include "ReadingPassState.h"
extern int32_t SdInsertErrorShown;
// The first removal unmounts a second later, every later one at once.
extern uint8_t SdUmountDeferred;

// The SD card slot while the reader runs: a card pulled out closes every
// screen, stops the music and unmounts the card behind the "Sd Connect!"
// bar, then the index is rebuilt and home redrawn; a card pushed in is
// mounted and the loader reads the records again behind "LOADING"; a card
// that will not mount ends in the storage-failure restart.
class SdCardWatch {
public:
    explicit SdCardWatch(StorageEventHost &host);

    // The polling timer's card check. Leaves the main timer stopped when it
    // acted; its caller starts it again.
    void checkSdCard();
    // The unmount with its message, the rebuild and the redraw of home.
    void umountSd();
    int mountFailCount() const { return mountFailCount_; }

    // The slot's card-detect value (1 card in, 0 none, -1 unknown).
    static int cardDetect();
    // Leaves the card when the program's working folder lies on it, so that
    // an unmount or a suspend finds nothing of ours there.
    static void leaveCard();
    // Unmounts /mnt/mmc (nothing of the program left in it) and forgets
    // the card device.
    static void umountSdCard();
    // The end of a storage that cannot be used: "SD Update Error!", a
    // white screen, the index rebuilt, the clearing program, the restart
    // request when asked, and the reboot.
    static void storageFailureRestart(StorageEventHost &host, bool dialogWithParent,
                                      bool restartRequest);
    // A full refresh of the main window (clears ghost images).
    static void removeTrace(StorageEventHost &host);

private:
    // Reads the slot again after a short settle; true when it still says v.
    bool debounced(int v);

    StorageEventHost &host_;
    bool unmounting_ = false;
    bool unmountPending_ = false;
    int mountFailCount_ = 0;
};

#endif // SDCARDWATCH_H
