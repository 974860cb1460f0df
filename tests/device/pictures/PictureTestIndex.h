#ifndef PICTURETESTINDEX_H
#define PICTURETESTINDEX_H

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "../records/RecordsTestRoot.h"
#include "FileOpenInfoCategory.h"

// count pictures PREFIX1.png ... of w x h in folder below the card, listed
// in that order in the file index's "Pictures:" section (whose count the
// category table then holds). Returns the folder.
inline QString pictureTestIndex(RecordsTestRoot &root, const QString &folderName,
                                const QString &prefix, int count, int w, int h) {
    QStringList lines{QStringLiteral("Pictures:")};
    const QString folder = root.card(QStringLiteral("/") + folderName);
    QDir().mkpath(folder);
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("%1%2.png").arg(prefix).arg(i);
        picture.save(folder + "/" + name);
        lines << folder << name << QStringLiteral("0") << QString();
    }
    lines << QStringLiteral("EndPictures:");
    RecordsTestRoot::writeLines(root.etc(QStringLiteral("/fileopeninfo")), lines);
    fileOpenInfoCategories[3].name = QStringLiteral("Pictures:");
    fileOpenInfoCategories[3].count = count;
    return folder;
}

// The rotation fixture: a 255 x 255 picture of four coloured quarters split
// by white lines, with a yellow bar in the red quarter so no turn looks
// like another.
inline QImage pictureTestBlocks() {
    QImage image(255, 255, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 127, 127, Qt::red);
    painter.fillRect(128, 0, 127, 127, Qt::green);
    painter.fillRect(0, 128, 127, 127, Qt::blue);
    painter.fillRect(128, 128, 127, 127, Qt::black);
    painter.fillRect(20, 20, 30, 60, Qt::yellow);
    return image;
}

#endif // PICTURETESTINDEX_H
