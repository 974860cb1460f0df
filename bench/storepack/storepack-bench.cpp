// Store packages against Debian's lzop, on a package of about 50 MB that
// lzop itself made ("lzop -P"):
// - opening it (the store's index pass, StorePackage::open) against
//   "lzop -t" on it;
// - fetching its last member from the open package (StorePackage::fetch)
//   against "lzop -dc" of that member packed alone.
// Built and run by bench/storepack/run.

#include "../support/BenchTiming.h"
#include "StorePackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Page-like text of made-up words: lzop shrinks it to about half.
QByteArray storepackBenchText(std::mt19937 &random, int size) {
    std::vector<QByteArray> words;
    for (int i = 0; i < 600; ++i) {
        QByteArray word;
        const int length = 2 + int(random() % 9);
        for (int j = 0; j < length; ++j) {
            word += char('a' + random() % 26);
        }
        words.push_back(word);
    }
    QByteArray out;
    out.reserve(size + 64);
    while (out.size() < size) {
        out += words[random() % words.size()];
        out += (random() % 12 == 0) ? "\",\n\"" : " ";
        if (random() % 7 == 0) {
            out += QByteArray::number(quint32(random()));
        }
    }
    out.truncate(size);
    return out;
}

bool storepackBenchRun(const QString &folder, const QString &program, const QStringList &arguments,
                       const QString &output = QString()) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(output.isEmpty() ? QProcess::nullDevice() : output);
    process.start(program, arguments);
    // lzop ends with 2 after warnings only, such as the one that a package
    // of several members is a "multipart archive".
    const bool done = process.waitForFinished(600000) &&
                      process.exitStatus() == QProcess::NormalExit &&
                      (process.exitCode() == 0 || process.exitCode() == 2);
    if (!done) {
        std::fprintf(stderr, "%s %s (exit %d): %s\n", qPrintable(program),
                     qPrintable(arguments.join(QLatin1Char(' '))), process.exitCode(),
                     process.readAllStandardError().constData());
    }
    return done;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: storepack-bench WORK_FOLDER\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(work + "/vq_book");
    std::mt19937 random(20261217);
    QStringList members;
    // The fetched (last) member is a page under the store's page limit.
    const int memberSize = 16 * 1000 * 1000;
    const int lastMemberSize = 3500 * 1000;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("vq_book/page%1.json").arg(i);
        QFile file(work + "/" + name);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(storepackBenchText(random, i == 5 ? lastMemberSize : memberSize)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 2;
        }
        members << name;
    }
    const QString package = work + "/package.vqk";
    const QString alone = work + "/alone.lzo";
    if (!storepackBenchRun(work, "lzop", QStringList{"-P", "-c"} + members, package) ||
        !storepackBenchRun(work, "lzop", {"-c", members.last()}, alone)) {
        std::fprintf(stderr, "lzop failed\n");
        return 2;
    }
    std::printf("package: %.1f MB, %d members\n", double(QFileInfo(package).size()) / 1e6,
                int(members.size()));

    const int runs = 5;
    int failures = 0;
    const double open = benchMedianMs(runs, [&]() {
        StorePackage store(work + "/out");
        if (store.open(package) != 1) {
            std::fprintf(stderr, "open: %s\n", qPrintable(store.messages().join(", ")));
            ++failures;
        }
    });
    const double test = benchMedianMs(runs, [&]() {
        failures += storepackBenchRun(work, "lzop", {"-t", package}) ? 0 : 1;
    });
    StorePackage store(work + "/out");
    failures += store.open(package) == 1 ? 0 : 1;
    const QByteArray last = QFile::encodeName(work + "/out/" + members.last());
    const double fetch = benchMedianMs(runs, [&]() {
        if (!store.fetch(last) || store.text().size() != lastMemberSize) {
            std::fprintf(stderr, "fetch: %d bytes, %s\n", int(store.text().size()),
                         qPrintable(store.messages().join(", ")));
            ++failures;
        }
    });
    const double decompress = benchMedianMs(runs, [&]() {
        failures += storepackBenchRun(work, "lzop", {"-dc", alone}) ? 0 : 1;
    });
    if (failures != 0) {
        std::fprintf(stderr, "%d runs failed\n", failures);
        return 1;
    }
    std::printf("open %.1f ms, lzop -t %.1f ms; fetch %.1f ms, lzop -dc %.1f ms\n", open, test,
                fetch, decompress);
    std::printf("storepack-open: ratio %.2f (aim 1.2)\n", open / test);
    std::printf("storepack-fetch: ratio %.2f (aim 1.5)\n", fetch / decompress);
    return 0;
}
