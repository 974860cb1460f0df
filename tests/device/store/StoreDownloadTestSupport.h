#ifndef STOREDOWNLOADTESTSUPPORT_H
#define STOREDOWNLOADTESTSUPPORT_H

#include "DeviceRoot.h"
#include "RecordPaths.h"
#include "SimulatedBoard.h"
#include "Storage.h"
#include "StoreTestServer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <QTemporaryDir>

#include <memory>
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

// Puts the device root at the folder with its card, flash, records and
// board state: a card inserted and an empty media index. Returns the
// previous root.
inline std::string useDeviceRoot(const QString &root) {
    const std::string previous = DeviceRoot::root();
    DeviceRoot::setRoot(root.toStdString());
    for (const std::string &folder :
         {DeviceRoot::sdCard(), DeviceRoot::flash(), DeviceRoot::dataEtc(),
          QFileInfo(QString::fromStdString(SimulatedBoard::stateFile("sd_detect")))
              .path()
              .toStdString()}) {
        QDir().mkpath(QString::fromStdString(folder));
    }
    SimulatedBoard::writeState("sd_detect", "1");
    put(RecordPaths::fileOpenInfo(), "Store:\nEnd Store:\nBooks:\nEnd Books:\n");
    return previous;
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

// A test suite over its own test store server, which serves the files put
// below `served`.
template <class Base> class ServedSuite : public Base {
protected:
    static void SetUpTestSuite() {
        storeTestApplication();
        served = std::make_unique<QTemporaryDir>();
        store = std::make_unique<StoreTestServer>(served->path());
    }
    static void TearDownTestSuite() {
        store.reset();
        served.reset();
    }

    inline static std::unique_ptr<QTemporaryDir> served;
    inline static std::unique_ptr<StoreTestServer> store;
};

} // namespace StoreDownloadTestSupport

#endif // STOREDOWNLOADTESTSUPPORT_H
