#ifndef STOREDOWNLOADTESTSUPPORT_H
#define STOREDOWNLOADTESTSUPPORT_H

#include "Storage.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <string>
#include <vector>

// What the store's download tests share: made-up book bytes, files put and
// read back, and a storage whose free space the test sets.
namespace StoreDownloadTestSupport {

inline QByteArray book(int seed, int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        bytes[i] = char((i * 131 + seed * 17 + i / 7) & 0xff);
    }
    return bytes;
}

inline void put(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The file's bytes, or "<absent>".
inline QByteArray read(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// A storage whose free space the test sets; it records what was asked.
class TestStorage : public Storage {
public:
    std::vector<std::string> sdDevices() override { return {}; }
    int mountVfat(const std::string &, const std::string &) override { return -1; }
    bool unmount(const std::string &) override { return false; }
    int checkVfat(const std::string &) override { return -1; }
    int64_t freeBytes(const std::string &path) override {
        asked.push_back(path);
        return free;
    }
    int64_t free = int64_t(1) << 40;
    std::vector<std::string> asked;
};

} // namespace StoreDownloadTestSupport

#endif // STOREDOWNLOADTESTSUPPORT_H
