// The dictionary engine on a large dictionary (dict-freedict-deu-eng,
// converted by bench/dictionary/run), each path against its floor:
// - a cold load (no cache file: the index is scanned and its page table
//   written) against "cat" of the index to the null device (aim 2);
// - a warm load (the page table mapped from its cache file) against the
//   cold one (aim 1/20);
// - 1,000 look-ups in one "kxtool dict" run against one warm
//   "sdcv -n -x -e" run on the same words (aim 1.2), each on its own copy
//   of the dictionary, since both keep cache files beside the index.
// Usage: dictionary-bench WORK KXTOOL   (WORK holds ours/ and theirs/)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

#include "DictBook.h"

namespace {

double dictBenchMedian(std::vector<double> &times);

template <class F> double dictBenchMedianMs(int runs, F run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return dictBenchMedian(times);
}

double dictBenchMedian(std::vector<double> &times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void dictBenchRun(const QString &program, const QStringList &arguments,
                  const QProcessEnvironment &env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
    }
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: dictionary-bench WORK KXTOOL\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    const QString kxtool = QString::fromLocal8Bit(argv[2]);
    const std::string ifo = (work + "/ours/dic/deu-eng.ifo").toStdString();
    const QString oft = work + "/ours/dic/deu-eng.idx.oft";
    const QString idx = work + "/ours/dic/deu-eng.idx";
    // The loader's lines are not part of what is measured.
    QFile quiet(QProcess::nullDevice());
    quiet.open(QIODevice::WriteOnly);
    DictBook::setLoadLog(fdopen(dup(quiet.handle()), "w"));

    // A load is timed from the dictionary's creation to its loaded state;
    // its release (unmapping the cache) is not part of it.
    auto load = [&](int runs, bool fromCache) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            if (!fromCache) {
                QFile::remove(oft);
            }
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<DictBook> book(new DictBook);
            if (!book->load(ifo, true) || book->index().cacheUsed() != fromCache) {
                std::fprintf(stderr, "the load failed or took the wrong path\n");
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        return dictBenchMedian(times);
    };
    const double cold = load(5, false);
    const double warm = load(15, true);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const double cat =
        dictBenchMedianMs(5, [&] { dictBenchRun(QStringLiteral("cat"), {idx}, env); });

    // 1,000 words: headwords spread over the index, and a tenth of them
    // changed so that they miss.
    QStringList words;
    {
        DictBook book;
        book.load(ifo, true);
        const int32_t n = book.index().size();
        for (int i = 0; i < 1000; ++i) {
            QString word = QString::fromUtf8(
                book.index().key(static_cast<int32_t>(static_cast<int64_t>(n) * i / 1000)));
            if (i % 10 == 9) {
                word += QStringLiteral("qx");
            }
            words << word;
        }
    }
    QStringList ours{QStringLiteral("dict"), QStringLiteral("--data-dir"), work + "/ours/dic"};
    ours << words;
    QStringList theirs{QStringLiteral("-n"),         QStringLiteral("-x"), QStringLiteral("-e"),
                       QStringLiteral("--data-dir"), work + "/theirs",     QStringLiteral("--")};
    theirs << words;
    QProcessEnvironment sdcvEnv = env;
    sdcvEnv.insert(QStringLiteral("HOME"), work + "/home");
    sdcvEnv.insert(QStringLiteral("XDG_DATA_HOME"), work + "/home/data");
    sdcvEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), work + "/home/config");
    sdcvEnv.insert(QStringLiteral("XDG_CACHE_HOME"), work + "/home/cache");
    // Warm both first: each writes its cache files.
    dictBenchRun(kxtool, ours, env);
    dictBenchRun(QStringLiteral("sdcv"), theirs, sdcvEnv);
    const double kx = dictBenchMedianMs(5, [&] { dictBenchRun(kxtool, ours, env); });
    const double sdcv =
        dictBenchMedianMs(5, [&] { dictBenchRun(QStringLiteral("sdcv"), theirs, sdcvEnv); });

    std::printf("cold load %.2f ms, cat of the index %.2f ms: ratio %.2f (aim 2)\n", cold, cat,
                cold / cat);
    std::printf("warm load %.3f ms: %.4f of the cold load (aim 0.05)\n", warm, warm / cold);
    std::printf("1,000 look-ups: kxtool dict %.1f ms, sdcv -n -x -e %.1f ms\n", kx, sdcv);
    std::printf("dictionary: ratio %.2f (aim 1.2)\n", kx / sdcv);
    return 0;
}
