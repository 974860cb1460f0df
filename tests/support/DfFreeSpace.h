#ifndef DFFREESPACE_H
#define DFFREESPACE_H

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// The "Avail" column of df -k for a host folder; -2 when df fails.
inline qint64 dfAvailableKB(const QString &folder) {
    QProcess df;
    df.start(QStringLiteral("df"),
             {QStringLiteral("-k"), QStringLiteral("--output=avail"), folder});
    if (!df.waitForFinished(10000) || df.exitCode() != 0) {
        return -2;
    }
    const QList<QByteArray> lines = df.readAllStandardOutput().trimmed().split('\n');
    return lines.size() == 2 ? lines.at(1).trimmed().toLongLong() : -2;
}

// Whether a free-space answer (KB) for a folder agrees with df: others
// write to the same disk meanwhile, so the answer must lie within what df
// says just before and just after it (give or take 1 KB), on one of a few
// tries.
inline bool agreesWithDf(const QString &folder, const std::function<qint64()> &ours) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const qint64 before = dfAvailableKB(folder);
        const qint64 answer = ours();
        const qint64 after = dfAvailableKB(folder);
        if (before < 0 || after < 0) {
            return false;
        }
        if (answer >= qMin(before, after) - 1 && answer <= qMax(before, after) + 1) {
            return true;
        }
    }
    return false;
}

#endif // DFFREESPACE_H
