#ifndef DICTTESTFILES_H
#define DICTTESTFILES_H

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>

// Copies the committed test dictionaries into a new temporary folder, so
// that the cache files a load writes never land in the source tree.
inline QString dictTestCopyFixtures(const QTemporaryDir &dir) {
    const QDir source(QStringLiteral(QUILLO_TEST_DATA "/dictionary/ec"));
    for (const QString &name : source.entryList(QDir::Files)) {
        QFile::copy(source.filePath(name), dir.filePath(name));
    }
    return dir.path();
}

// One copy of the fixtures shared by the tests of a program that only read.
inline QString dictTestSharedFixtures() {
    static QTemporaryDir dir;
    static const QString path = dictTestCopyFixtures(dir);
    return path;
}

#endif // DICTTESTFILES_H
