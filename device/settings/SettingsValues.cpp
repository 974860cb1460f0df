#include "SettingsValues.h"

#include "SystemClock.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"

int CurDownloadTimeIndex = 1;
uint8_t ClockEnableFlag = 1;

QDateTime settingsNow() {
    return QDateTime::fromMSecsSinceEpoch(SystemClock::instance().nowMsecsSinceEpoch());
}

void installSettingsClock() {
    SystemStatusInfoHandle::setClock([] { return settingsNow().time().msecsSinceStartOfDay(); });
}
