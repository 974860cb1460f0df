#ifndef BOARDCONTROL_H
#define BOARDCONTROL_H

#include <atomic>
#include <string>

// The device control node's small operations as the screens use them: the
// driver mode around long work, the sound codec with its module, the card
// reader and USB disk power, the card's unmount and the state requests.
// State requests answer only once the start-up loader has opened the node;
// before that they fail and leave the caller's value.
class BoardControl {
public:
    // Opens the node for state requests (the loader, once).
    static void openNode();
    static bool nodeOpen();
    // A state request (UsbPower, PowerKey, SdDetect, ...) with the value a
    // failed request leaves.
    static int state(int request, int fallback);

    static void setPviMode(int mode);
    // Switches the codec on (switches first, then its module) or off (module
    // first); nothing when it already is.
    static void soundCodecOn();
    static void soundCodecOff();
    static bool soundCodecIsOn();
    static void cardReaderOff();
    static void cardReaderOn();
    static void udiskPowerOff();
    // Empties the card's device name and unmounts /mnt/mmc.
    static void umountSdCard(std::string &sdCardDevice);

    // Back to the start state (node closed, codec off), for a new run.
    static void reset();
};

// The card's device as mounted on /mnt/mmc (empty when none).
extern std::string SdCardDevice;

#endif // BOARDCONTROL_H
