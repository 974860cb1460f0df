#ifndef SEARCHTESTPATHS_H
#define SEARCHTESTPATHS_H

#include <QString>
#include <QStringList>

#include "DeviceRoot.h"

// Test texts name the storages "@sd" and "@flash"; these are their mount
// points.
inline QString searchTestPath(QString text) {
    text.replace(QStringLiteral("@sd"), QString::fromStdString(DeviceRoot::sdCardMountPoint()));
    text.replace(QStringLiteral("@flash"), QString::fromStdString(DeviceRoot::flashMountPoint()));
    return text;
}

inline QStringList searchTestPaths(const QStringList &texts) {
    QStringList paths;
    for (const QString &text : texts) {
        paths << searchTestPath(text);
    }
    return paths;
}

#endif // SEARCHTESTPATHS_H
