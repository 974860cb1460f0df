#ifndef RECORDSTESTROOT_H
#define RECORDSTESTROOT_H

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "CategoryDatabaseQueue.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "FileSystemFlush.h"
#include "SystemStatusInfoHandle.h"

// The tests that draw pictures or make widgets need an application; it is
// made once and kept for the whole run.
inline void recordsTestApplication() {
    static int argc = 1;
    static char name[] = "test_device_records";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        new QApplication(argc, argv);
    }
}

// Readable failure messages for the toolkit's strings.
inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &lines, std::ostream *out) {
    *out << "{\"" << lines.join(QStringLiteral("\", \"")).toStdString() << "\"}";
}

// Device paths (as the device names them) on the card and the flash, and
// the host path of a device path.
struct DeviceTestPaths {
    static QString card(const QString &rest = QString()) {
        return QString::fromStdString(DeviceRoot::sdCardMountPoint()) + rest;
    }
    static QString flash(const QString &rest = QString()) {
        return QString::fromStdString(DeviceRoot::flashMountPoint()) + rest;
    }
    static QString host(const QString &devicePath) {
        return QString::fromStdString(DeviceRoot::map(devicePath.toStdString()));
    }
};

// Writes the device name in a child process, flipping between two values
// for ever, and kills it after the given time: as a power cut, the kill
// lands wherever the write happens to be.
inline void killDeviceNameWriterAfter(useconds_t delay, const QString &first,
                                      const QString &second) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SystemStatusInfoHandle writer;
        for (int i = 0;; ++i) {
            writer.writeSystemInfoValue(QStringLiteral("DeviceName"), i % 2 == 0 ? first : second);
        }
    }
    usleep(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

// A fresh device root for one test: /data/etc, /mnt/mmc, /mnt/flash and
// /tmp below a temporary folder, put in place of the device root and
// removed afterwards.
class RecordsTestRoot {
public:
    RecordsTestRoot() {
        // Memory-backed when the machine has it: every record write is
        // flushed to the storage, which a disk makes slow.
        const std::string shm = (std::filesystem::path("/") / "dev" / "shm").string();
        std::string pattern =
            (access(shm.c_str(), W_OK) == 0 ? shm + "/" : testing::TempDir()) + "records-XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) {
            myRoot = QString::fromStdString(pattern);
        }
        mySaved = DeviceRoot::root();
        DeviceRoot::setRoot(myRoot.toStdString());
        for (const std::string &folder :
             {DeviceRoot::dataEtc(), DevicePaths::booksDatabaseFolder(), DeviceRoot::sdCard(),
              DeviceRoot::flash(), DeviceRoot::temporary(), DevicePaths::factoryCovers()}) {
            QDir().mkpath(QString::fromStdString(folder));
        }
    }
    ~RecordsTestRoot() {
        // A category database's write handed over while the test ran, and a
        // flush asked for, end in this root, not the staged one.
        CategoryDatabaseQueue::waitIdle(60000);
        FileSystemFlush::waitIdle(60000);
        DeviceRoot::setRoot(mySaved);
        // By bytes: the toolkit's removal skips the names it cannot decode
        // (a card's names in a legacy encoding), and the root would stay.
        if (!myRoot.isEmpty()) {
            std::error_code error;
            std::filesystem::remove_all(myRoot.toStdString(), error);
            EXPECT_FALSE(error) << myRoot.toStdString() << ": " << error.message();
        }
    }
    RecordsTestRoot(const RecordsTestRoot &) = delete;
    RecordsTestRoot &operator=(const RecordsTestRoot &) = delete;

    // Host paths below the device's folders; rest starts with "/" or is
    // empty.
    QString top(const QString &rest = QString()) const { return myRoot + rest; }
    static QString card(const QString &rest = QString()) {
        return mapped(DeviceRoot::sdCard(), rest);
    }
    static QString flash(const QString &rest = QString()) {
        return mapped(DeviceRoot::flash(), rest);
    }
    static QString etc(const QString &rest = QString()) {
        return mapped(DeviceRoot::dataEtc(), rest);
    }
    static QString data() { return mapped(DeviceRoot::dataRoot(), QString()); }
    static QString folivant(const QString &rest = QString()) {
        return mapped(DevicePaths::booksDatabaseFolder(), rest);
    }
    static QString factoryCovers(const QString &rest = QString()) {
        return mapped(DevicePaths::factoryCovers(), rest);
    }
    static QString tmp(const QString &rest = QString()) {
        return mapped(DeviceRoot::temporary(), rest);
    }

    // Writes the file (making its folders), bytes as they are.
    static void write(const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    // The lines, each followed by a line feed.
    static void writeLines(const QString &path, const QStringList &lines) {
        QByteArray bytes;
        for (const QString &line : lines) {
            bytes += line.toUtf8() + '\n';
        }
        write(path, bytes);
    }
    static QByteArray read(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QStringList readLines(const QString &path) {
        QString text = QString::fromUtf8(read(path));
        if (text.endsWith(QLatin1Char('\n'))) {
            text.chop(1);
        }
        return text.split(QLatin1Char('\n'));
    }

private:
    static QString mapped(const std::string &folder, const QString &rest) {
        return QString::fromStdString(folder) + rest;
    }

    QString myRoot;
    std::string mySaved;
};

#endif // RECORDSTESTROOT_H
