#ifndef USBSTORAGEMODE_H
#define USBSTORAGEMODE_H

#include <cstdint>
#include <vector>

#include "UsbDatabaseSync.h"

class StorageEventHost;

// The 2416 board's charger probe: 1 when the device controller reported a
// charger.
extern uint8_t UsbAdapterFlag;

// The USB cable: a charger (or the user's choice) only charges and swaps
// the battery picture; a PC gets the flash and the card as mass storage.
// Before that the databases are copied to the flash and both media
// unmounted; the GUI thread then waits inside checkUsb until the cable is
// gone. Afterwards the gadget is removed, the flash checked, both media
// mounted again, the databases the PC changed (and that are sound) copied
// back and the index rebuilt; the reader hears of
// a changed one that was refused. A storage that fails on the way ends in the
// storage-failure restart.
class UsbStorageMode {
public:
    struct Board {
        bool board2416 = true;
        bool flashMtd7 = true;
        bool flashEnable = true;
        std::vector<int> checkFailures = {-1, 1280};
    };
    UsbStorageMode(StorageEventHost &host, const Board &board);

    // The polling timer's cable check; runs a whole PC connection.
    void checkUsb();
    // Databases out, book database released, media unmounted, gadget in.
    // False when the media would not unmount (the restart has run).
    bool connectToPc();
    // The return from a PC connection (scheduled a second after the cable
    // went away).
    void disconnectToPc();

    UsbDatabaseSync &databases() { return databases_; }

    // The cable value: 1 while USB power is present.
    static int cableValue();

private:
    bool probeCharger();
    void waitForCableGone();
    // Logs each changed database the check refused and tells the reader.
    void tellRefusedDatabases();
    std::string flashDevice() const;

    StorageEventHost &host_;
    Board board_;
    UsbDatabaseSync databases_;
};

#endif // USBSTORAGEMODE_H
