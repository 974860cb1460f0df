#include "InfoLines.h"

#include <QFile>

#include "KXUnixFileOutputStream.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

InfoLines::Hooks InfoLines::hooks;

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
    const std::string target = QFile::encodeName(path).toStdString();
    mode_t mode = 0600;
    if (!ownerOnly) {
        struct stat info;
        mode = ::stat(target.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    }
    // Written whole before the rename: a write that fails (a full card or
    // flash) must never leave an empty or cut file in the old one's place.
    KXUnixFileOutputStream out(target);
    bool written = out.open();
    if (written) {
        out.write(text.toUtf8().toStdString());
        written = out.close();
    }
    if (!written) {
        const int error = out.errorNumber();
        qWarning("InfoLines: %s not written: %s", target.c_str(), std::strerror(error));
        if (hooks.writeFailed) {
            hooks.writeFailed(path, error == ENOSPC || error == EDQUOT);
        }
        return false;
    }
    // The temporary file was made owner-only; the file keeps its own mode.
    if (mode != 0600) {
        ::chmod(target.c_str(), mode);
    }
    return true;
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
