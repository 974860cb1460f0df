#ifndef AUTODOWNLOADNETWORK_H
#define AUTODOWNLOADNETWORK_H

#include "AutoDownloadServices.h"

// The Wi-Fi of a scheduled download: the network the reader joined last
// (the scripts and settings the network menu wrote), connected without a
// word on the screen, since nobody is looking; and switched off again.
class AutoDownloadNetwork : public AutoDownloadWifi {
public:
    bool connectWifi() override;
    void powerOff() override;
};

#endif // AUTODOWNLOADNETWORK_H
