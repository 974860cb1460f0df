#ifndef DEVICECONTROL_H
#define DEVICECONTROL_H

// The board's control node /dev/pvi_io, reached by request number: switch
// requests take an integer value, state requests fill an integer. The
// program installs one implementation at start-up: the real node on the
// device, the simulated board on a desktop and in tests.
class DeviceControl {
public:
    // Request numbers of the node.
    enum Request {
        SoundCodecFirst = 106,
        SoundCodecSecond = 107,
        UsbPower = 108, // state: 1 while a cable supplies power
        PowerKey = 110, // state: 0 asks for power-off
        Restart = 112,
        SdDetect = 117, // state: 1 while a card is in the slot
        UsbDiskPower = 120,
        CardReaderPower = 123,
        DriverMode = 128,
        UsbConnect = 129,
    };

    virtual ~DeviceControl();

    // Sends a switch request with its value; false when the node or the
    // request failed.
    virtual bool send(int request, int value) = 0;
    // Reads a state request into value; false (value unchanged) on failure.
    virtual bool query(int request, int &value) = 0;

    // A state request with the value a failed request leaves.
    int state(int request, int fallback);

    // The implementation in use: the simulated board until another is set.
    static DeviceControl &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(DeviceControl *control);
};

#endif // DEVICECONTROL_H
