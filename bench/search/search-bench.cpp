// The file browser's folder search over a tree of 20,000 files in 2,000
// folders, against "LC_ALL=C find DIR -type f -iname '*TERM*'" on the same
// tree (the median of several runs each). Built and run by
// bench/search/run.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "../support/BenchTiming.h"
#include "DeviceRoot.h"
#include "FileSearchOperations.h"

namespace {

// 200 top folders of 9 subfolders each (2,000 folders with the top ones),
// 10 files a folder; one name in 50 holds the term in some case.
bool searchBenchTree(const QString &root) {
    // The seed is fixed, so the same words fall on the same numbers every run. A second run in one
    // work folder then reopens the same 20,000 names instead of adding others, and the count of
    // 400 still holds.
    std::mt19937 random(24);
    const char *words[] = {"novel", "Story", "notes", "Chapter", "poems", "letters"};
    int n = 0;
    for (int top = 0; top < 200; ++top) {
        for (int sub = 0; sub < 10; ++sub) {
            // Part 0 is the shelf folder itself, so files lie on both levels: 200 x 10 = 2,000
            // folders.
            const QString folder =
                sub == 0 ? QStringLiteral("%1/shelf%2").arg(root).arg(top)
                         : QStringLiteral("%1/shelf%2/part%3").arg(root).arg(top).arg(sub);
            if (!QDir().mkpath(folder)) {
                return false;
            }
            for (int f = 0; f < 10; ++f, ++n) {
                QString name =
                    QStringLiteral("%1 %2.txt").arg(QLatin1String(words[random() % 6])).arg(n);
                // Multiples of 100 get "Report ", the other multiples of 50 "report ": 0 and 100
                // the first, 50 and 150 the second, 200 names of each. None of the six words holds
                // the term, so nothing else can match.
                if (n % 50 == 0) {
                    name = (n % 100 == 0 ? QStringLiteral("Report ") : QStringLiteral("report ")) +
                           name;
                }
                QFile file(folder + QLatin1Char('/') + name);
                if (!file.open(QIODevice::WriteOnly)) {
                    return false;
                }
            }
        }
    }
    return n == 20000;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: search-bench WORK_DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/tree");
    if (!searchBenchTree(root)) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }
    // In capitals the term equals neither spelling in the tree, so a search that minds the case
    // would find nothing.
    const QString term = QStringLiteral("REPORT");
    int ours = 0;
    int theirs = 0;
    // The list is made anew in each run, so ours holds the count of the last run and not a sum.
    const double oursMs = benchMedianMs(7, [&] {
        QStringList found;
        FileSearchOperations::searchHostFolder(
            QFile::encodeName(root), QString::fromStdString(DeviceRoot::sdCardMountPoint()), term,
            found);
        ours = found.size();
    });
    // The C locale goes into a copy of the environment and reaches the child alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const double findMs = benchMedianMs(7, [&] {
        QProcess find;
        find.setProcessEnvironment(env);
        // The arguments go to find without a shell, so the asterisks arrive unexpanded and need no
        // quotes. Starting the process and reading its output are part of the measured time.
        find.start(QStringLiteral("find"),
                   {root, QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-iname"),
                    QStringLiteral("*") + term + QStringLiteral("*")});
        find.waitForFinished(-1);
        theirs = find.readAllStandardOutput().count('\n');
    });
    // The times compare only if both sides found the same files: 20,000 / 50 = 400.
    if (ours != theirs || ours != 400) {
        std::fprintf(stderr, "found %d, find %d\n", ours, theirs);
        return 1;
    }
    std::printf("folder search: %.1f ms, find: %.1f ms (%d files)\n", oursMs, findMs, ours);
    std::printf("search: ratio %.2f (aim 2)\n", oursMs / findMs);
    return 0;
}
