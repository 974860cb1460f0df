#include "SettingsValues.h"

#include "SystemClock.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"

int CurSettingIndex = 0;
int CurDownloadTimeIndex = 1;
uint8_t ClockEnableFlag = 1;
QString WebServerUrl = QStringLiteral("http://127.0.0.1/quillo/");

QString storeServerUrl(const QString &address) {
    return QStringLiteral("http://") + address + QStringLiteral("/quillo/");
}

QString webServerUrlFromSettings() {
    return storeServerUrl(systemStatusInfo.IPIndex == 0 ? systemStatusInfo.IPAddress1
                                                        : systemStatusInfo.IPAddress2);
}

QDateTime settingsNow() {
    return QDateTime::fromMSecsSinceEpoch(SystemClock::instance().nowMsecsSinceEpoch());
}

void installSettingsClock() {
    SystemStatusInfoHandle::setClock([] { return settingsNow().time().msecsSinceStartOfDay(); });
}
