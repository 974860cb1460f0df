#ifndef SYSTEMSTATUSINFO_H
#define SYSTEMSTATUSINFO_H

#include <QString>

#include <array>
#include <cstdint>

// The device's settings record: the settings that the device screens store
// in "systeminfo" and the device profile that the same file carries. One
// instance, shared by every screen; times of day are milliseconds since
// midnight, -1 when unset.
struct SystemStatusInfo {
    static constexpr int LanguageTableSize = 32;

    // Settings that the writers store back.
    int SYSTEMINIT = 0;
    uint8_t Equaliser = 2;
    uint8_t Playmode = 0;
    uint8_t VolumeControl = 3;
    int AutoPowerOffTime = 10;
    int NowPlaying_fileindex = 0;
    uint8_t flag_fontsize = 2;
    uint8_t flag_font = 0;
    uint8_t flag_lang = 0;
    uint8_t SetPasswordFlag = 0;
    QString DeviceName = QStringLiteral("Quillo");
    QString devicepassword;
    QString AccountUserID = QStringLiteral("guest");
    QString AccountUserName = QStringLiteral("Guest");
    QString Accountpassword;
    QString AccountEmail = QStringLiteral("guest@localhost");
    uint8_t SetContentIntervalFlag = 0;
    uint8_t ContentInterval = 0;
    QString WifiEssid = QStringLiteral("NETCORE");
    QString WifiPassword;
    QString WifiApmode;
    uint8_t AutoDownload = 0;
    int ISPValue = 0;
    int DownLoadPathID = 0;
    int AutoDownloadTime = 8 * 3600000 + 30 * 60000;
    int AutoDownloadTime_1 = 8 * 3600000 + 30 * 60000;
    int AutoDownloadTime_2 = 8 * 3600000 + 30 * 60000;
    int IPIndex = 0;
    QString IPAddress1 = QStringLiteral("127.0.0.1");
    QString IPAddress2 = QStringLiteral("127.0.0.1");

    // Kept with the record, without keys of their own.
    QString DownloadPath;
    int NextAutoDownloadTime = 8 * 3600000 + 30 * 60000;

    // The device profile: read, never stored.
    uint8_t HasForwardPage = 0;
    QString EbookFontName1;
    QString EbookFontName2;
    QString EbookFontName3;
    QString EbookFontName4;
    QString EbookFontName5;
    uint8_t UserManualWithZoom = 0;
    QString defaultfont;
    int defaultzoom = 0;
    int Arm2416Flag = 1;
    int NET_MODE = 0;
    int NEWSPAPER_ENABLE = 0;
    int FLASH_ENABLE = 0;
    int MAXVOLUME = 9;
    int UP_DOWN_KEY_SWITCH = 0;
    uint8_t LANGUAGE_COUNT = 9;
    std::array<uint8_t, 10> LANG_LIST{{3, 4, 10, 11, 5, 2, 8, 7, 6, 11}};
    uint8_t OptionCnt = 9;
    std::array<uint8_t, 10> OptionList{{1, 2, 3, 4, 5, 6, 9, 10, 11, 12}};
    int BOOKSTACK = 0;
    int BottomBar = 0;
    int AdobeEpubEnable = 0;
    int DictEnable = 0;
    // The name every store request gives as its Host, whatever host the
    // store address names; empty: the address's own host.
    QString StoreServerHost;
    // The language menu's table, built when "LANG_LIST_MORE" is read.
    std::array<uint8_t, LanguageTableSize> LanguageTable{};

    SystemStatusInfo();
};

// The one record of the program.
extern SystemStatusInfo systemStatusInfo;

#endif // SYSTEMSTATUSINFO_H
