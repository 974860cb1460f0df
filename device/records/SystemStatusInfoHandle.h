#ifndef SYSTEMSTATUSINFOHANDLE_H
#define SYSTEMSTATUSINFOHANDLE_H

#include <QString>

#include <functional>

#include "SystemStatusInfo.h"

// The settings file systeminfo of the data etc folder (and the factory
// values in defaultsysinfo): records of three lines, key, value and a separator.
// Every operation reads the file from the start; a write rewrites it whole,
// in one step, owner-only, and only replaces the value lines of keys that
// the file holds. No value ever goes to the diagnostics.
class SystemStatusInfoHandle {
public:
    // Loads every known key of systeminfo into the record.
    void ReadSystemStatusInfo(SystemStatusInfo &info = systemStatusInfo);
    // The same from defaultsysinfo, without "LANG_LIST_MORE".
    void readDefaultSystemInfo(SystemStatusInfo &info = systemStatusInfo);
    // The value of the first record with the key: 1 when found, else 0 and
    // value unchanged.
    int readSystemInfoValue(const QString &key, QString &value);
    // Puts value in place of the line after each line equal to key.
    void writeSystemInfoValue(const QString &key, const QString &value);
    // Stores the record's settings (not its profile) in systeminfo.
    void writeSystemInfo(SystemStatusInfo &info = systemStatusInfo);
    // Sorts the three download times and chooses the next one; answers the
    // current time of day in milliseconds.
    int selectNextAutoDownloadTime(SystemStatusInfo &info = systemStatusInfo);

    // The stored form of a password: an Argon2id string with its own salt;
    // empty for an empty password.
    static QString protectPassword(const QString &password);
    static bool passwordMatches(const QString &stored, const QString &typed);
    static bool isProtected(const QString &value);

    // The clock of the download times (tests inject one); null brings back
    // the local time of day.
    static void setClock(std::function<int()> millisecondsSinceMidnight);

private:
    void readWholeRecord(const QString &path, bool withLanguageList, SystemStatusInfo &info);
};

// The program's one handler.
extern SystemStatusInfoHandle systemStatusInfoHandle;

#endif // SYSTEMSTATUSINFOHANDLE_H
