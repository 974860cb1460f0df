#ifndef NETWORKTESTROOT_H
#define NETWORKTESTROOT_H

#include "DeviceRoot.h"
#include "NetworkPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// A device root of its own for one test, with the network templates and the
// recording iwconfig in their places.
class NetworkTestRoot {
public:
    NetworkTestRoot() : saved_(DeviceRoot::root()) {
        DeviceRoot::setRoot(dir_.path().toStdString());
        QDir().mkpath(QString::fromStdString(NetworkPaths::vendorFolder()));
        const QString source = QStringLiteral(QUILLO_SOURCE_DIR) + QStringLiteral("/data") +
                               QStringLiteral("/network/");
        for (const char *name : {"wpa-psk-tkip.conf", "wpa2-psk-tkip.conf", "wpa_supplicant.conf"})
            QFile::copy(source + name,
                        QString::fromStdString(NetworkPaths::vendorFolder() + "/" + name));
        QFile::copy(source + "auto2.sh", QString::fromStdString(NetworkPaths::essidScript()));
        QFile::copy(source + "simulated/iwconfig",
                    QString::fromStdString(NetworkPaths::vendorFolder() + "/iwconfig"));
    }
    ~NetworkTestRoot() { DeviceRoot::setRoot(saved_); }
    NetworkTestRoot(const NetworkTestRoot &) = delete;
    NetworkTestRoot &operator=(const NetworkTestRoot &) = delete;

    static QByteArray read(const std::string &path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const std::string &path, const QByteArray &content) {
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
    }

    // Runs the script with /bin/sh; answers its exit status.
    static int runScript(const std::string &path) {
        // posix_spawn: a fork of a sanitized test program is slow.
        std::string shell = "/bin/sh";
        std::string script = path;
        char *argv[] = {&shell[0], &script[0], nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0)
            return -1;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The runs the recording iwconfig saw, each a list of its arguments.
    static std::vector<std::vector<std::string>> iwconfigRuns() {
        const QByteArray log = read(NetworkPaths::vendorFolder() + "/iwconfig.log");
        std::vector<std::vector<std::string>> runs;
        for (const QByteArray &run : log.split('\x1e')) {
            if (run.isEmpty())
                continue;
            std::vector<std::string> arguments;
            int start = 0;
            for (int end = run.indexOf('\0'); end >= 0;
                 start = end + 1, end = run.indexOf('\0', start))
                arguments.push_back(run.mid(start, end - start).toStdString());
            runs.push_back(arguments);
        }
        return runs;
    }

private:
    std::string saved_;
    QTemporaryDir dir_;
};

#endif // NETWORKTESTROOT_H
