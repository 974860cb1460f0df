// The device records' two heavy paths, each against its floor:
// - the opened markers of 5,000 entries carried into a fresh 20,000-entry
//   file index and the index written, against writing that index alone;
// - sortFileListByPinyin of 50,000 names (half Chinese), against
//   "iconv -t GBK | LC_ALL=C sort" on the same names.
// Both in processor time, the peer's that of its shell and commands.
// Built and run by bench/records/run.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCodec>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/resource.h>
#include <vector>

#include "../support/BenchTiming.h"
#include "DeviceRoot.h"
#include "FileOpenInfoHandle.h"
#include "PinyinSortKey.h"

namespace {

QStringList benchIndex(std::mt19937 &random) {
    QStringList index;
    const char *sections[] = {"VQ Book Store:", "Books:", "Music:", "Pictures:", "Booksmarks:"};
    int n = 0;
    for (const char *section : sections) {
        index << QLatin1String(section);
        for (int i = 0; i < 4000; ++i, ++n) {
            index << QStringLiteral("/card/folder%1").arg(random() % 500)
                  << QStringLiteral("file-%1.txt").arg(n) << QStringLiteral("0") << QString();
        }
        index << QStringLiteral("End") + QLatin1String(section) << QString() << QString();
    }
    return index;
}

QStringList benchNames(std::mt19937 &random) {
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QStringList names;
    for (int i = 0; i < 50000; ++i) {
        QString name;
        const int length = 2 + static_cast<int>(random() % 8);
        for (int j = 0; j < length; ++j) {
            if (i % 2 == 0) {
                const char bytes[2] = {static_cast<char>(0xB0 + random() % 39),
                                       static_cast<char>(0xA1 + random() % 94)};
                name += gbk->toUnicode(bytes, 2);
            } else {
                name += QLatin1Char(static_cast<char>((random() % 2 ? 'a' : 'A') + random() % 26));
            }
        }
        names << name + QStringLiteral(".txt");
    }
    return names;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString work = QString::fromLocal8Bit(argc > 1 ? argv[1] : "/tmp");
    DeviceRoot::setRoot(work.toStdString());
    QDir().mkpath(QString::fromStdString(DeviceRoot::dataEtc()));
    const QString indexPath =
        QString::fromStdString(DeviceRoot::dataEtc()) + QStringLiteral("/fileopeninfo");
    std::mt19937 random(5);

    const QStringList fresh = benchIndex(random);
    QStringList kept;
    for (int i = 0; i < 5000; ++i) {
        const int entry = static_cast<int>(random() % 20000);
        // A section: its header, 4,000 entries of four lines, its end line
        // and two empty lines.
        const int at = 1 + (entry / 4000) * (1 + 4000 * 4 + 3) + (entry % 4000) * 4;
        kept << fresh.at(at) << fresh.at(at + 1) << QStringLiteral("1") << QString();
    }
    FileOpenInfoHandle handle;
    const double writeOnly =
        benchMedianCpuMs(9, [&] { handle.writeLinesToFile(fresh, indexPath); });
    // Each carry gets an index of its own, made (and later freed) outside
    // the timing, as the rebuild takes over the scan it is given.
    std::vector<QStringList> indexes(9, fresh);
    for (QStringList &index : indexes) {
        index.detach();
    }
    std::size_t run = 0;
    const double carried = benchMedianCpuMs(9, [&] {
        QStringList &index = indexes[run++];
        handle.carryOpenedMarkers(index, kept);
        handle.writeLinesToFile(index, indexPath);
    });

    const QStringList names = benchNames(random);
    const QString namesPath = work + QStringLiteral("/names.txt");
    QFile file(namesPath);
    file.open(QIODevice::WriteOnly);
    file.write(names.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.close();
    const double ours = benchMedianCpuMs(5, [&] {
        QStringList list = names;
        QStringList positions;
        PinyinSortKey::sortFileListByPinyin(list, positions);
    });
    const QByteArray peer = "iconv -f UTF-8 -t GBK '" + QFile::encodeName(namesPath) +
                            "' | LC_ALL=C sort -o '" +
                            QFile::encodeName(work + QStringLiteral("/sorted.txt")) + "'";
    const double theirs = benchMedianChildrenCpuMs(5, [&] {
        if (std::system(peer.constData()) != 0) {
            std::fprintf(stderr, "the peer command failed\n");
        }
    });
    std::printf("marker carry: 5,000 markers into 20,000 entries and written %.1f ms, the index "
                "written alone %.1f ms (processor time)\n",
                carried, writeOnly);
    std::printf("records-markers: ratio %.2f (aim 1.5)\n", carried / writeOnly);
    std::printf("pinyin sort of 50,000 names: %.1f ms, iconv -t GBK | LC_ALL=C sort %.1f ms "
                "(processor time)\n",
                ours, theirs);
    std::printf("records: ratio %.2f (aim 2)\n", ours / theirs);
    return 0;
}
