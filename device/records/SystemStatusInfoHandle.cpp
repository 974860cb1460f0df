#include "SystemStatusInfoHandle.h"

#include <QDebug>
#include <QTime>

#include <sodium.h>

#include <algorithm>
#include <cstring>

#include "InfoLines.h"
#include "RecordPaths.h"

SystemStatusInfoHandle systemStatusInfoHandle;

namespace {

using SSI = SystemStatusInfo;

enum class SettingForm {
    Byte,     // 0 to 255; only the low 8 bits of what is read are kept
    Int,      // a signed number
    Switch,   // "0" is off, anything else on
    Flag,     // a number: anything but 0 is on
    Text,     // the line as it stands
    Password, // protected text
    Time,     // "hh:mm", empty when unset
    Isp,      // "0", "1" or "2"
    PathId,   // "0" or "1"; sets DownloadPath
    LanguageItem,
    OptionItem,
    LanguageMore,
};

struct SettingKey {
    const char *key;
    SettingForm form;
    bool stored; // a settings key that writeSystemInfo writes back
    uint8_t SSI::*byteField;
    int SSI::*intField;
    QString SSI::*textField;
    int index; // LANG_LIST_nn and OptionListnn
};

constexpr SettingKey settingByte(const char *key, uint8_t SSI::*field, bool stored = true,
                                 SettingForm form = SettingForm::Byte) {
    return {key, form, stored, field, nullptr, nullptr, 0};
}
constexpr SettingKey settingInt(const char *key, int SSI::*field, bool stored = true,
                                SettingForm form = SettingForm::Int) {
    return {key, form, stored, nullptr, field, nullptr, 0};
}
constexpr SettingKey settingText(const char *key, QString SSI::*field, bool stored = true,
                                 SettingForm form = SettingForm::Text) {
    return {key, form, stored, nullptr, nullptr, field, 0};
}
constexpr SettingKey settingItem(const char *key, SettingForm form, int index) {
    return {key, form, false, nullptr, nullptr, nullptr, index};
}

// The keys in the order writeSystemInfo recognises them, then the profile.
const SettingKey settingKeys[] = {
    settingInt("SYSTEMINIT", &SSI::SYSTEMINIT),
    settingByte("Equaliser", &SSI::Equaliser),
    settingByte("Playmode", &SSI::Playmode),
    settingByte("VolumeControl", &SSI::VolumeControl),
    settingInt("AutoPowerOffTime", &SSI::AutoPowerOffTime),
    settingInt("NowPlaying_fileindex", &SSI::NowPlaying_fileindex),
    settingByte("flag_fontsize", &SSI::flag_fontsize),
    settingByte("flag_font", &SSI::flag_font),
    settingByte("flag_lang", &SSI::flag_lang),
    settingByte("SetPasswordFlag", &SSI::SetPasswordFlag),
    settingText("DeviceName", &SSI::DeviceName),
    settingText("devicepassword", &SSI::devicepassword, true, SettingForm::Password),
    settingText("AccountUserID", &SSI::AccountUserID),
    settingText("AccountUserName", &SSI::AccountUserName),
    settingText("Accountpassword", &SSI::Accountpassword, true, SettingForm::Password),
    settingText("AccountEmail", &SSI::AccountEmail),
    settingByte("SetContentIntervalFlag", &SSI::SetContentIntervalFlag),
    settingByte("ContentInterval", &SSI::ContentInterval),
    settingText("WifiEssid", &SSI::WifiEssid),
    settingText("WifiPassword", &SSI::WifiPassword),
    settingText("WifiApmode", &SSI::WifiApmode),
    settingByte("AutoDownload", &SSI::AutoDownload, true, SettingForm::Switch),
    settingInt("ISPValue", &SSI::ISPValue, true, SettingForm::Isp),
    settingInt("DownLoadPathID", &SSI::DownLoadPathID, true, SettingForm::PathId),
    settingInt("AutoDownloadTime", &SSI::AutoDownloadTime, true, SettingForm::Time),
    settingInt("AutoDownloadTime_1", &SSI::AutoDownloadTime_1, true, SettingForm::Time),
    settingInt("AutoDownloadTime_2", &SSI::AutoDownloadTime_2, true, SettingForm::Time),
    settingInt("IPIndex", &SSI::IPIndex),
    settingText("IPAddress1", &SSI::IPAddress1),
    settingText("IPAddress2", &SSI::IPAddress2),
    // The device profile.
    settingByte("HasForwardPage", &SSI::HasForwardPage, false, SettingForm::Flag),
    settingText("EbookFontName1", &SSI::EbookFontName1, false),
    settingText("EbookFontName2", &SSI::EbookFontName2, false),
    settingText("EbookFontName3", &SSI::EbookFontName3, false),
    settingText("EbookFontName4", &SSI::EbookFontName4, false),
    settingText("EbookFontName5", &SSI::EbookFontName5, false),
    settingByte("UserManualWithZoom", &SSI::UserManualWithZoom, false, SettingForm::Flag),
    settingText("defaultfont", &SSI::defaultfont, false),
    settingInt("defaultzoom", &SSI::defaultzoom, false),
    settingInt("ARM_2416", &SSI::Arm2416Flag, false),
    settingInt("NET_MODE", &SSI::NET_MODE, false),
    settingInt("NEWSPAPER_ENABLE", &SSI::NEWSPAPER_ENABLE, false),
    settingInt("FLASH_ENABLE", &SSI::FLASH_ENABLE, false),
    settingInt("MAXVOLUME", &SSI::MAXVOLUME, false),
    settingInt("UP_DOWN_KEY_SWITCH", &SSI::UP_DOWN_KEY_SWITCH, false),
    settingByte("LANGUAGE_COUNT", &SSI::LANGUAGE_COUNT, false),
    settingItem("LANG_LIST_01", SettingForm::LanguageItem, 0),
    settingItem("LANG_LIST_02", SettingForm::LanguageItem, 1),
    settingItem("LANG_LIST_03", SettingForm::LanguageItem, 2),
    settingItem("LANG_LIST_04", SettingForm::LanguageItem, 3),
    settingItem("LANG_LIST_05", SettingForm::LanguageItem, 4),
    settingItem("LANG_LIST_06", SettingForm::LanguageItem, 5),
    settingItem("LANG_LIST_07", SettingForm::LanguageItem, 6),
    settingItem("LANG_LIST_08", SettingForm::LanguageItem, 7),
    settingItem("LANG_LIST_09", SettingForm::LanguageItem, 8),
    settingItem("LANG_LIST_10", SettingForm::LanguageItem, 9),
    settingItem("LANG_LIST_MORE", SettingForm::LanguageMore, 0),
    settingByte("OptionCnt", &SSI::OptionCnt, false),
    settingItem("OptionList01", SettingForm::OptionItem, 0),
    settingItem("OptionList02", SettingForm::OptionItem, 1),
    settingItem("OptionList03", SettingForm::OptionItem, 2),
    settingItem("OptionList04", SettingForm::OptionItem, 3),
    settingItem("OptionList05", SettingForm::OptionItem, 4),
    settingItem("OptionList06", SettingForm::OptionItem, 5),
    settingItem("OptionList07", SettingForm::OptionItem, 6),
    settingItem("OptionList08", SettingForm::OptionItem, 7),
    settingItem("OptionList09", SettingForm::OptionItem, 8),
    settingItem("OptionList10", SettingForm::OptionItem, 9),
    settingInt("BOOKSTACK", &SSI::BOOKSTACK, false),
    settingInt("BottomBar", &SSI::BottomBar, false),
    settingInt("AdobeEpubEnable", &SSI::AdobeEpubEnable, false),
    settingInt("DictEnable", &SSI::DictEnable, false),
    settingText("StoreServerHost", &SSI::StoreServerHost, false),
};

int settingNumber(const QString &value) {
    bool ok = false;
    const long long number = value.toLongLong(&ok);
    return ok ? static_cast<int>(number) : 0;
}

uint8_t settingByteValue(const QString &value) {
    return static_cast<uint8_t>(settingNumber(value) & 0xFF);
}

int settingTimeValue(const QString &value) {
    const QTime time = QTime::fromString(value, QStringLiteral("hh:mm"));
    return time.isValid() ? time.msecsSinceStartOfDay() : -1;
}

QString settingTimeText(int milliseconds) {
    if (milliseconds < 0) {
        return QString();
    }
    return QTime::fromMSecsSinceStartOfDay(milliseconds).toString(QStringLiteral("hh:mm"));
}

QString settingDownloadPath(int pathId) {
    return pathId == 0 ? RecordPaths::sdCard() : RecordPaths::flash();
}

void settingRead(const SettingKey &key, const QString &value, SSI &info) {
    switch (key.form) {
    case SettingForm::Byte:
        info.*key.byteField = settingByteValue(value);
        break;
    case SettingForm::Int:
        info.*key.intField = settingNumber(value);
        break;
    case SettingForm::Switch:
        info.*key.byteField = value == QLatin1String("0") ? 0 : 1;
        break;
    case SettingForm::Flag:
        info.*key.byteField = settingNumber(value) != 0 ? 1 : 0;
        break;
    case SettingForm::Text:
        info.*key.textField = value;
        break;
    case SettingForm::Password:
        info.*key.textField = SystemStatusInfoHandle::isProtected(value)
                                  ? value
                                  : SystemStatusInfoHandle::protectPassword(value);
        break;
    case SettingForm::Time:
        info.*key.intField = settingTimeValue(value);
        break;
    case SettingForm::Isp:
        info.*key.intField = value == QLatin1String("0") ? 0 : value == QLatin1String("1") ? 1 : 2;
        break;
    case SettingForm::PathId:
        info.*key.intField = value == QLatin1String("0") ? 0 : 1;
        info.DownloadPath = settingDownloadPath(info.*key.intField);
        break;
    case SettingForm::LanguageItem:
        info.LANG_LIST[key.index] = settingByteValue(value);
        break;
    case SettingForm::OptionItem:
        info.OptionList[key.index] = settingByteValue(value);
        break;
    case SettingForm::LanguageMore: {
        info.LanguageTable.fill(0);
        info.LanguageTable[0] = 255;
        for (int i = 0; i < 10; ++i) {
            info.LanguageTable[1 + i] = info.LANG_LIST[i];
        }
        const QStringList pieces = value.split(QLatin1Char(','));
        for (int i = 0; i < pieces.size() && 11 + i < SSI::LanguageTableSize; ++i) {
            info.LanguageTable[11 + i] = settingByteValue(pieces.at(i));
        }
        break;
    }
    }
}

QString settingWritten(const SettingKey &key, SSI &info) {
    switch (key.form) {
    case SettingForm::Byte:
        return QString::number(info.*key.byteField);
    case SettingForm::Int:
        return QString::number(info.*key.intField);
    case SettingForm::Switch:
        return info.*key.byteField == 0 ? QStringLiteral("0") : QStringLiteral("1");
    case SettingForm::Text:
        return info.*key.textField;
    case SettingForm::Password: {
        QString &field = info.*key.textField;
        if (!SystemStatusInfoHandle::isProtected(field)) {
            field = SystemStatusInfoHandle::protectPassword(field);
        }
        return field;
    }
    case SettingForm::Time:
        return settingTimeText(info.*key.intField);
    case SettingForm::Isp: {
        const int isp = info.*key.intField;
        return isp == 0   ? QStringLiteral("0")
               : isp == 1 ? QStringLiteral("1")
                          : QStringLiteral("2");
    }
    case SettingForm::PathId:
        info.DownloadPath = settingDownloadPath(info.*key.intField);
        return info.*key.intField == 0 ? QStringLiteral("0") : QStringLiteral("1");
    default:
        return QString();
    }
}

// The settings are a few dozen records of three lines: a file is read to
// its first thousand records.
const int SettingFileLines = 3 * 1024;

// A value is one line of the file; InfoLines stores one that would not
// read back as it stands (a line feed or carriage return would start
// another record and so set another key; a NUL byte) escaped.

const SettingKey *settingFind(const QString &line, bool storedOnly) {
    for (const SettingKey &key : settingKeys) {
        if ((!storedOnly || key.stored) && line == QLatin1String(key.key)) {
            return &key;
        }
    }
    return nullptr;
}

// Rewrites systeminfo: every line is copied, and after a line for which
// replaces answers true the next line gives way to its replacement. A file
// that is there but cannot be read stays as it is.
void settingRewrite(
    const std::function<bool(const QString &line, QString &replacement)> &replaces) {
    InfoLines file(RecordPaths::systemInfo(), SettingFileLines);
    if (file.state() == InfoLines::Unreadable) {
        return;
    }
    QString text;
    QString replacement;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        InfoLines::append(text, line);
        if (replaces(line, replacement)) {
            file.readLine();
            InfoLines::append(text, replacement);
        }
    }
    InfoLines::writeText(RecordPaths::systemInfo(), text, true);
}

std::function<int()> &settingClock() {
    static std::function<int()> clock;
    return clock;
}

// Argon2id at a cost a small board can pay at every log-in: 8 MiB and
// three passes.
constexpr unsigned long long settingHashPasses = 3;
constexpr size_t settingHashMemory = 8u << 20;

bool settingSodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

void SystemStatusInfoHandle::readWholeRecord(const QString &path, bool withLanguageList,
                                             SystemStatusInfo &info) {
    InfoLines file(path, SettingFileLines);
    if (file.isRead()) {
        while (!file.atEnd()) {
            const QString key = file.readLine();
            const QString value = file.readLine();
            const SettingKey *known = settingFind(key, false);
            if (known != nullptr && key != QLatin1String("SYSTEMINIT") &&
                (withLanguageList || known->form != SettingForm::LanguageMore)) {
                settingRead(*known, value, info);
            }
            file.readLine();
        }
    }
    if (info.MAXVOLUME == 9 && info.VolumeControl > 9) {
        info.VolumeControl = 9;
    }
    selectNextAutoDownloadTime(info);
}

void SystemStatusInfoHandle::ReadSystemStatusInfo(SystemStatusInfo &info) {
    qDebug() << "ReadSystemStatusInfo" << RecordPaths::systemInfo();
    readWholeRecord(RecordPaths::systemInfo(), true, info);
}

void SystemStatusInfoHandle::readDefaultSystemInfo(SystemStatusInfo &info) {
    readWholeRecord(RecordPaths::defaultSystemInfo(), false, info);
}

int SystemStatusInfoHandle::readSystemInfoValue(const QString &key, QString &value) {
    InfoLines file(RecordPaths::systemInfo(), SettingFileLines);
    while (file.isRead() && !file.atEnd()) {
        if (file.readLine() == key) {
            value = file.readLine();
            return 1;
        }
        file.skip(2);
    }
    return 0;
}

void SystemStatusInfoHandle::writeSystemInfoValue(const QString &key, const QString &value) {
    settingRewrite([&key, &value](const QString &line, QString &replacement) {
        replacement = value;
        return line == key;
    });
}

void SystemStatusInfoHandle::writeSystemInfo(SystemStatusInfo &info) {
    selectNextAutoDownloadTime(info);
    settingRewrite([&info](const QString &line, QString &replacement) {
        const SettingKey *key = settingFind(line, true);
        if (key != nullptr) {
            replacement = settingWritten(*key, info);
        }
        return key != nullptr;
    });
}

int SystemStatusInfoHandle::selectNextAutoDownloadTime(SystemStatusInfo &info) {
    const std::function<int()> &clock = settingClock();
    const int now = clock ? clock() : QTime::currentTime().msecsSinceStartOfDay();
    int times[3] = {info.AutoDownloadTime, info.AutoDownloadTime_1, info.AutoDownloadTime_2};
    std::sort(times, times + 3);
    info.AutoDownloadTime = times[0];
    info.AutoDownloadTime_1 = times[1];
    info.AutoDownloadTime_2 = times[2];
    if (now > times[2]) {
        info.NextAutoDownloadTime = times[0];
    } else if (now > times[1]) {
        info.NextAutoDownloadTime = times[2];
    } else if (now > times[0]) {
        info.NextAutoDownloadTime = times[1];
    } else {
        info.NextAutoDownloadTime = times[0];
    }
    return now;
}

QString SystemStatusInfoHandle::protectPassword(const QString &password) {
    if (password.isEmpty() || !settingSodiumReady()) {
        return QString();
    }
    const QByteArray bytes = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          settingHashPasses, settingHashMemory) != 0) {
        return QString();
    }
    return QString::fromLatin1(hashed);
}

bool SystemStatusInfoHandle::passwordMatches(const QString &stored, const QString &typed) {
    if (stored.isEmpty() || !isProtected(stored) || !settingSodiumReady()) {
        return false;
    }
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool SystemStatusInfoHandle::isProtected(const QString &value) {
    return value.isEmpty() || value.startsWith(QLatin1String("$argon2id$"));
}

void SystemStatusInfoHandle::setClock(std::function<int()> millisecondsSinceMidnight) {
    settingClock() = std::move(millisecondsSinceMidnight);
}
