// The media index rebuild on a full card: 20,000 files (books, songs,
// pictures, bookmark files, some files the index leaves out) in 2,000
// folders, 5,000 of them marked opened in the previous index. One rebuild
// walks the card and the flash, sorts by pinyin, groups the sections,
// carries the markers and writes the file index. Timed against
// "find -type f | LC_ALL=C sort" on the same tree, in the same run, in
// processor time (user and system: the walk is mostly the kernel's), the
// peer's that of its shell and commands.
// Built and run by bench/mediaindex/run.

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/resource.h>
#include <vector>

#include "BenchTiming.h"
#include "DeviceRoot.h"
#include "FileOpenInfoHandle.h"
#include "MediaIndex.h"

namespace {

// 2,000 folders two levels deep on the card, ten files each.
void mediaIndexBenchTree(const QString &card, std::mt19937 &random) {
    const char *extensions[] = {"txt", "epub", "pdf", "fb2",  "mp3",
                                "jpg", "png",  "bmk", "flac", "doc"};
    for (int f = 0; f < 2000; ++f) {
        const QString folder = card + QStringLiteral("/shelf%1/folder%2").arg(f / 50).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < 10; ++i) {
            QFile file(folder + QStringLiteral("/book-%1-%2.%3")
                                    .arg(random() % 100000)
                                    .arg(i)
                                    .arg(QLatin1String(extensions[random() % 10])));
            file.open(QIODevice::WriteOnly);
        }
    }
}

// Marks 5,000 entries of the index opened, as reading would have.
void mediaIndexBenchMarkOpened(const QString &indexPath, std::mt19937 &random) {
    QFile file(indexPath);
    file.open(QIODevice::ReadOnly);
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    std::vector<int> markers;
    for (int i = 2; i < lines.size(); ++i) {
        if (lines.at(i) == "0" && lines.at(i - 2).startsWith('/')) {
            markers.push_back(i);
        }
    }
    std::shuffle(markers.begin(), markers.end(), random);
    for (std::size_t k = 0; k < markers.size() && k < 5000; ++k) {
        lines[markers[k]] = "1";
    }
    file.open(QIODevice::WriteOnly);
    file.write(lines.join('\n'));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString work = QString::fromLocal8Bit(argc > 1 ? argv[1] : "/tmp");
    DeviceRoot::setRoot(work.toStdString());
    QDir().mkpath(QString::fromStdString(DeviceRoot::dataEtc()));
    QDir().mkpath(QString::fromStdString(DeviceRoot::flash()));
    const QString card = QString::fromStdString(DeviceRoot::sdCard());
    const QString indexPath =
        QString::fromStdString(DeviceRoot::dataEtc()) + QStringLiteral("/fileopeninfo");
    std::mt19937 random(21);
    mediaIndexBenchTree(card, random);
    MediaIndex::rebuild();
    mediaIndexBenchMarkOpened(indexPath, random);
    QFile::copy(indexPath, indexPath + QStringLiteral(".marked"));

    const double ours = benchMedianCpuMs(5, [&] {
        QFile::remove(indexPath);
        QFile::copy(indexPath + QStringLiteral(".marked"), indexPath);
        MediaIndex::rebuild();
    });
    const QByteArray peer = "find '" + QFile::encodeName(card) + "' '" +
                            QFile::encodeName(QString::fromStdString(DeviceRoot::flash())) +
                            "' -type f | LC_ALL=C sort > '" +
                            QFile::encodeName(work + QStringLiteral("/found.txt")) + "'";
    const double theirs = benchMedianChildrenCpuMs(5, [&] {
        if (std::system(peer.constData()) != 0) {
            std::fprintf(stderr, "the peer command failed\n");
        }
    });
    std::printf("media index rebuild of 20,000 files in 2,000 folders with 5,000 opened markers: "
                "%.1f ms, find -type f | LC_ALL=C sort %.1f ms (processor time)\n",
                ours, theirs);
    std::printf("mediaindex: ratio %.2f (aim 2)\n", ours / theirs);
    return 0;
}
