#ifndef NETWORKSCREENS_H
#define NETWORKSCREENS_H

// Makes the network menu the screen of the four home items that reach the
// store and the service portals (statuses 23, 24, 27 and 28), and the
// reader's Wi-Fi that of the scheduled downloads. The program calls it once
// at start-up, after the application exists.
void installNetworkScreens();

#endif // NETWORKSCREENS_H
