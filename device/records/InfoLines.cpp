#include "InfoLines.h"

#include <QFile>

#include "FileNameCodec.h"
#include "FileSystemFlush.h"
#include "KXUnixFileOutputStream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

InfoLines::Hooks InfoLines::hooks;

namespace {

const QChar infoLinesMark(0x1b);

// The info files' own conversion, whichever codec the program installed:
// UTF-8 with a name's undecodable bytes kept.
const QTextCodec &infoLinesCodec() {
    return FileNameCodec::instance();
}

} // namespace

QString InfoLines::escaped(const QString &line) {
    const bool plain =
        !line.startsWith(infoLinesMark) && std::none_of(line.begin(), line.end(), [](QChar c) {
            return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0;
        });
    if (plain) {
        return line;
    }
    QString stored(infoLinesMark);
    for (const QChar c : line) {
        if (c == QLatin1Char('\\')) {
            stored += QLatin1String("\\\\");
        } else if (c == QLatin1Char('\n')) {
            stored += QLatin1String("\\n");
        } else if (c == QLatin1Char('\r')) {
            stored += QLatin1String("\\r");
        } else if (c.unicode() == 0) {
            stored += QLatin1String("\\0");
        } else {
            stored += c;
        }
    }
    return stored;
}

QString InfoLines::unescaped(const QString &stored) {
    if (!stored.startsWith(infoLinesMark)) {
        return stored;
    }
    QString line;
    for (int i = 1; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        if (c != QLatin1Char('\\') || i + 1 == stored.size()) {
            line += c;
            continue;
        }
        const QChar next = stored.at(++i);
        line += next == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                : next == QLatin1Char('0') ? QChar(0)
                                           : next;
    }
    return line;
}

void InfoLines::append(QString &text, const QString &line) {
    text += escaped(line);
    text += QLatin1Char('\n');
}

namespace {

// Where a kept line is cut: at a whole character, as UTF-8 counts them.
std::size_t infoLinesCut(const QByteArray &line, std::size_t limit) {
    std::size_t cut = std::min(static_cast<std::size_t>(line.size()), limit);
    if (cut < static_cast<std::size_t>(line.size())) {
        for (int back = 0;
             back < 3 && cut > 0 &&
             (static_cast<unsigned char>(line.at(static_cast<int>(cut))) & 0xC0) == 0x80;
             ++back) {
            --cut;
        }
    }
    return cut;
}

} // namespace

InfoLines::InfoLines(const QString &path, int maxLines) : myPath(path) {
    QFile file(path);
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        myState = Unreadable;
        return;
    }
    // Read piece by piece, keeping at most MaxLineBytes of a line and
    // maxLines lines: what lies past them is never held, and a file of one
    // endless line is given up after MaxSkippedBytes.
    QByteArray line;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 skipped = 0;
    bool first = true;
    bool lineCut = false;
    bool ended = false;
    const auto keep = [&]() {
        if (first && line.startsWith("\xEF\xBB\xBF")) {
            // A byte order mark a text editor left is no part of the first
            // line.
            line.remove(0, 3);
        }
        first = false;
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        myLines << unescaped(infoLinesCodec().toUnicode(line.constData(), line.size()));
        line.clear();
        lineCut = false;
    };
    while (!ended && myLines.size() < maxLines) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0) {
            myState = Unreadable;
            myLines.clear();
            return;
        }
        if (got == 0) {
            break;
        }
        const char *at = piece.constData();
        const char *const end = at + got;
        while (at < end && myLines.size() < maxLines) {
            const char *lineEnd = static_cast<const char *>(std::memchr(at, '\n', end - at));
            const char *const stop = lineEnd != nullptr ? lineEnd : end;
            if (!lineCut) {
                line.append(at, static_cast<int>(stop - at));
                if (static_cast<std::size_t>(line.size()) > MaxLineBytes) {
                    line.truncate(static_cast<int>(infoLinesCut(line, MaxLineBytes)));
                    lineCut = true;
                }
            } else {
                skipped += stop - at;
            }
            if (skipped > MaxSkippedBytes) {
                ended = true;
                break;
            }
            if (lineEnd == nullptr) {
                break;
            }
            keep();
            at = lineEnd + 1;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        myState = Unreadable;
        myLines.clear();
        return;
    }
    myState = Read;
    // The last line without its line feed.
    if ((!line.isEmpty() || lineCut) && myLines.size() < maxLines) {
        keep();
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
    // The records change as a book opens and closes, on the GUI thread:
    // their flush is asked for after the rename and runs beside the reader.
    KXUnixFileOutputStream out(target, KXUnixFileOutputStream::Flush::Later);
    bool written = out.open();
    if (written) {
        out.write(infoLinesCodec().fromUnicode(text).toStdString());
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
    FileSystemFlush::request();
    return true;
}

QString InfoLines::joined(const QStringList &lines) {
    QString text;
    for (const QString &line : lines) {
        append(text, line);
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
