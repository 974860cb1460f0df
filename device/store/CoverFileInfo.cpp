#include "CoverFileInfo.h"
#include "StorePackageGlobals.h"

#include <QFile>
#include <QTextCodec>

namespace {

QString coverFileText(const QByteArray &bytes) {
    QTextCodec *codec = QTextCodec::codecForName("GB2312");
    return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

// The text after the first "=", the whole line when it has none.
QByteArray coverFileValue(const QByteArray &line) {
    const int equals = line.indexOf('=');
    return equals < 0 ? line : line.mid(equals + 1);
}

} // namespace

int readCoverFileInfo(QStringList &authors, QString &type, QString &fileName, QString &folder) {
    authors = QStringList{QStringLiteral("UNKNOWN")};
    type = QStringLiteral("UNKNOWN");
    const int slash = CurrentPackagePath.lastIndexOf(QLatin1Char('/'));
    fileName = CurrentPackagePath.mid(slash + 1);
    folder = slash < 0 ? QString() : CurrentPackagePath.left(slash);
    QFile file(StorePageFolder + QStringLiteral("cover_file.json"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QByteArray value = coverFileValue(line);
        if (line.contains("author")) {
            if (value.isEmpty())
                continue;
            authors.clear();
            for (const QByteArray &part : value.split('&'))
                authors << coverFileText(part);
        } else if (line.contains("type")) {
            type = value.isEmpty() ? QStringLiteral("UNKNOWN") : coverFileText(value);
        }
    }
    return 0;
}
