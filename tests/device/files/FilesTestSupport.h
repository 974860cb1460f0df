/*
 * Gives a file explorer test a clean start: the constructor clears the marks in the shared
 * fileManage and replaces the global screen hooks with recorders that append to calls. The
 * destructor undoes both, so two scopes must not overlap. The static helpers take device paths and
 * turn them into host paths before touching the disk.
 */
#ifndef FILESTESTSUPPORT_H
#define FILESTESTSUPPORT_H

#include <QString>
#include <QStringList>

#include <unistd.h>

#include <string>

#include "../records/RecordsTestRoot.h"
#include "DeviceRoot.h"
#include "FileManage.h"
#include "FileScreenHooks.h"

// A scratch device root with the file explorer's neighbours recorded: what
// was opened and which messages were shown, one line each.
class FilesTestScope : public DeviceTestPaths {
public:
    FilesTestScope() {
        recordsTestApplication();
        fileManage.clearMarks();
        FileScreenHooks &hooks = fileScreenHooks();
        hooks = FileScreenHooks();
        hooks.showMessage = [this](int kind, const QString &text) {
            // trimmed() drops the space left by an empty text, so a bare message reads "message
            // 19".
            calls << QStringLiteral("message %1 %2").arg(kind).arg(text).trimmed();
        };
        hooks.openEbook = [this](const QString &folder, const QString &name) {
            calls << QStringLiteral("book %1 %2").arg(folder, name);
        };
        hooks.playMusic = [this](const QString &folder, const QString &name) {
            calls << QStringLiteral("music %1 %2").arg(folder, name);
        };
        hooks.openPackage = [this](const QString &name, const QString &folder) {
            calls << QStringLiteral("package %1 %2").arg(name, folder);
        };
    }
    ~FilesTestScope() {
        // The recorders capture this, so they must be gone before the scope is.
        fileScreenHooks() = FileScreenHooks();
        fileManage.clearMarks();
    }
    FilesTestScope(const FilesTestScope &) = delete;
    FilesTestScope &operator=(const FilesTestScope &) = delete;

    static void write(const QString &devicePath, const QByteArray &bytes) {
        RecordsTestRoot::write(host(devicePath), bytes);
    }
    static QByteArray read(const QString &devicePath) {
        return RecordsTestRoot::read(host(devicePath));
    }
    // lstat looks at the link itself, so a link whose target is missing still exists here.
    static bool exists(const QString &devicePath) {
        struct stat info;
        return lstat(QFile::encodeName(host(devicePath)).constData(), &info) == 0;
    }
    static void link(const QString &target, const QString &devicePath) {
        // The target is stored as given; only the link's own place goes through host().
        ASSERT_EQ(0, symlink(QFile::encodeName(target).constData(),
                             QFile::encodeName(host(devicePath)).constData()));
    }
    static QString linkTarget(const QString &devicePath) {
        return QFileInfo(host(devicePath)).symLinkTarget();
    }

    RecordsTestRoot root;
    QStringList calls;
};

#endif // FILESTESTSUPPORT_H
