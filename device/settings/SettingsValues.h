#ifndef SETTINGSVALUES_H
#define SETTINGSVALUES_H

#include <QDateTime>
#include <QString>

#include <cstdint>

#include "ScreenStatus.h"

// The settings screen's own state and the values derived from the
// settings record (systemStatusInfo holds the stored settings). The page shown,
// CurSettingIndex, is the frame's (ScreenStatus.h): its return home reads it.

// Which download time page 6 edits, 1 to 3.
extern int CurDownloadTimeIndex;
// Fixed at build time: the clock row of the item list works without a
// network.
extern uint8_t ClockEnableFlag;
// The store's request base (the store client's); the server's base URL
// is the frame's ServerBaseUrl, which the network menu reads when it opens
// the store.
extern QString StoreServerUrl;

// The device's local date and time, read through the board's clock.
QDateTime settingsNow();
// Makes the download times' choice of the next time read the board's
// clock too.
void installSettingsClock();

#endif // SETTINGSVALUES_H
