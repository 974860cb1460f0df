// The shelves' package walk over 20,000 files in 2,000 folders below the
// card and the flash, against find /mnt/mmc/ /mnt/flash/ -type f -iname
// '*.vqk' on the same tree (the median of several runs each). Built and
// run by bench/shelves/run.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

#include "../support/BenchTiming.h"
#include "DeviceRoot.h"
#include "PackageWalk.h"

namespace {

// Per storage 100 top folders of 10 folders each (1,000 folders, 10,000
// files); one file in 20 is a package, in some letter case.
bool shelvesBenchTree(const QString &storage) {
    // The count starts at 0 for each storage, so card and flash get the same names and differ only
    // in the path before them.
    int n = 0;
    for (int top = 0; top < 100; ++top) {
        for (int sub = 0; sub < 10; ++sub) {
            const QString folder =
                sub == 0 ? QStringLiteral("%1/issues%2").arg(storage).arg(top)
                         : QStringLiteral("%1/issues%2/week%3").arg(storage).arg(top).arg(sub);
            if (!QDir().mkpath(folder)) {
                return false;
            }
            for (int f = 0; f < 10; ++f, ++n) {
                QString name = QStringLiteral("daily %1.txt").arg(n);
                // Numbers divisible by 40 end in "VQK", the other multiples of 20 in "vqk": 0 and
                // 40 the first, 20 and 60 the second. That makes 10,000 / 20 = 500 packages a
                // storage, half of them in capitals.
                if (n % 20 == 0) {
                    name = QStringLiteral("daily %1.%2")
                               .arg(n)
                               .arg(n % 40 == 0 ? QStringLiteral("VQK") : QStringLiteral("vqk"));
                }
                QFile file(folder + QLatin1Char('/') + name);
                if (!file.open(QIODevice::WriteOnly)) {
                    return false;
                }
            }
        }
    }
    // A full tree is 100 x 10 x 10 files; changing a loop bound means changing this number and the
    // 1,000 packages main expects.
    return n == 10000;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shelves-bench WORK_DIR\n");
        return 2;
    }
    // Set before the card and flash paths are read, so that both trees are made below the work
    // folder.
    DeviceRoot::setRoot(std::string(argv[1]) + "/root");
    const QString card = QString::fromStdString(DeviceRoot::sdCard());
    const QString flash = QString::fromStdString(DeviceRoot::flash());
    if (!shelvesBenchTree(card) || !shelvesBenchTree(flash)) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }
    QByteArray ours;
    // The time covers the walk, the writing of the list and the joining of the paths. The joined
    // text is cleared in each run; otherwise nine runs would leave 9,000 lines to compare instead
    // of 1,000.
    const double oursMs = benchMedianMs(9, [&] {
        const QList<QByteArray> paths =
            PackageWalk::walkStorages({QByteArrayLiteral(".vqk")}, PackageWalk::Letters::AnyCase);
        PackageWalk::writeList(paths);
        ours.clear();
        for (const QByteArray &path : paths) {
            ours += path + '\n';
        }
    });
    // Only the child gets the C locale; the bench keeps its own environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    QByteArray theirs;
    const double findMs = benchMedianMs(9, [&] {
        QProcess find;
        find.setProcessEnvironment(env);
        // find prints each path with its starting folder as given, so the slash at the end appears
        // once before "issues". The card is named first, and its packages therefore come first in
        // the output.
        find.start(QStringLiteral("find"),
                   {card + QLatin1Char('/'), flash + QLatin1Char('/'), QStringLiteral("-type"),
                    QStringLiteral("f"), QStringLiteral("-iname"), QStringLiteral("*.vqk")});
        find.waitForFinished(-1);
        theirs = find.readAllStandardOutput();
    });
    // find sees the real paths below the work folder, while the walk's paths are compared without
    // the root. Cutting the root out of a copy turns ROOT/x/issues0 into /x/issues0.
    QByteArray expected = theirs;
    expected.replace(QByteArray::fromStdString(DeviceRoot::root()), QByteArray());
    // The texts are compared byte for byte, so the same packages in another order fail as well.
    // The count of 2 x 500 = 1,000 also rules out two empty results that agree.
    if (ours != expected || ours.count('\n') != 1000) {
        std::fprintf(stderr, "walk found %d packages, find %d, or another order\n",
                     int(ours.count('\n')), int(expected.count('\n')));
        return 1;
    }
    std::printf("package walk: %.1f ms, find: %.1f ms (%d packages)\n", oursMs, findMs,
                int(ours.count('\n')));
    std::printf("shelves: ratio %.2f (aim 1.5)\n", oursMs / findMs);
    return 0;
}
