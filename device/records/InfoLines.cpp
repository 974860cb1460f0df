#include "InfoLines.h"

#include <QFile>
#include <QSaveFile>

InfoLines::InfoLines(const QString &path) : myPath(path) {
    QFile file(path);
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        myState = Unreadable;
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        myState = Unreadable;
        return;
    }
    myState = Read;
    if (bytes.isEmpty()) {
        return;
    }
    myLines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (myLines.last().isEmpty()) {
        myLines.removeLast(); // the line feed that ends the last line
    }
    for (QString &line : myLines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
}

QString InfoLines::readLine() {
    if (atEnd()) {
        return QString();
    }
    return myLines.at(myPosition++);
}

void InfoLines::skip(int count) {
    for (int i = 0; i < count; ++i) {
        readLine();
    }
}

bool InfoLines::writeText(const QString &path, const QString &text, bool ownerOnly) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (ownerOnly) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString InfoLines::joined(const QStringList &lines) {
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

QString InfoLines::withoutRecords(const QString &folder, const QString &name, int dropAfter) {
    QString text;
    while (!atEnd()) {
        const QString first = readLine();
        if (first != folder) {
            append(text, first);
            continue;
        }
        const QString second = readLine();
        if (second == name) {
            skip(dropAfter);
        } else {
            append(text, first);
            append(text, second);
        }
    }
    return text;
}

int InfoLines::collectNameMatches(const QString &text, int recordLines, QStringList &paths) {
    int result = 0;
    while (isRead() && !atEnd()) {
        const QString folder = readLine();
        const QString name = readLine();
        if (name.contains(text, Qt::CaseInsensitive)) {
            paths << folder + QLatin1Char('/') + name;
            result = 1;
        }
        skip(recordLines - 2);
    }
    return result;
}

bool InfoLines::rewrite(const QString &text) const {
    if (myState == Unreadable) {
        return false;
    }
    return writeText(myPath, text);
}
