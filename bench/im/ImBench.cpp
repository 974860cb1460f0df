// Pinyin typing against its floor: 10,000 sequences through PinYinIM (the
// letters of a syllable one by one, two pages forward and one back, then
// the associations of the first candidate and their next page), timed
// against reading the same pages' candidate bytes straight from the same
// compiled-in files and decoding them, in the same run. Prints both times
// and "im: ratio R (aim 3)"; each side counts its fastest of five runs.

#include "PinYinIM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCodec>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct ImBenchPage {
    bool assoc;
    qint64 offset;
    int count;
};

std::vector<QByteArray> imBenchSyllables() {
    std::vector<QByteArray> out;
    QFile table(QStringLiteral(":/image/pinyin.mb"));
    if (!table.open(QIODevice::ReadOnly)) {
        return out;
    }
    const QByteArray data = table.readAll();
    const int n = static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8);
    for (int i = 0; i < n; ++i) {
        out.push_back(QByteArray(data.constData() + 2 + 8 * i, 6).replace('\0', ""));
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const std::vector<QByteArray> syllables = imBenchSyllables();
    if (syllables.empty()) {
        std::fprintf(stderr, "im bench: no pinyin table\n");
        return 2;
    }
    const int sequences = 10000;

    PinYinIM engine;
    std::vector<ImBenchPage> pages;
    pages.reserve(size_t(sequences) * 12);
    long candidates = 0;
    bool assocList = false;
    bool recording = true;
    QObject::connect(
        &engine, &PinYinIM::sendCandidate,
        [&](qint32 first, qint32, qint32, QString, QStringList &page) {
            if (!recording) {
                return;
            }
            candidates += page.size();
            // The tables hold no filler bytes: a page starts two
            // bytes a candidate after its list.
            pages.push_back({assocList, engine.listStart + 2 * qint64(first), int(page.size())});
        });

    // Each side runs five times on a shared machine; the fastest run counts.
    const int runs = 5;
    QElapsedTimer clock;
    double engineMs = 1e300;
    for (int run = 0; run < runs; ++run) {
        recording = run == 0;
        clock.start();
        for (int s = 0; s < sequences; ++s) {
            const QByteArray &syllable = syllables[size_t(s * 7919) % syllables.size()];
            assocList = false;
            engine.letters.clear();
            for (char c : syllable) {
                engine.handleKey(c, false);
            }
            engine.handleKey(Qt::Key_Forward, false);
            engine.handleKey(Qt::Key_Forward, false);
            engine.handleKey(Qt::Key_Back, false);
            if (!engine.candidates.isEmpty()) {
                assocList = true;
                engine.getLianXiang(engine.candidates.first());
                engine.handleKey(Qt::Key_Forward, true);
            }
        }
        engineMs = std::min(engineMs, clock.nsecsElapsed() / 1e6);
    }

    // The floor: each page's candidate bytes taken in one piece from where
    // the compiled-in files lie, and decoded.
    QFile table(QStringLiteral(":/image/pinyin.mb"));
    QFile assoc(QStringLiteral(":/image/lianxiang.bin"));
    table.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    assoc.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const uchar *tableBytes = table.map(0, table.size());
    const uchar *assocBytes = assoc.map(0, assoc.size());
    if (tableBytes == nullptr || assocBytes == nullptr) {
        std::fprintf(stderr, "im bench: the tables do not map\n");
        return 2;
    }
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    long floorCandidates = 0;
    double floorMs = 1e300;
    for (int run = 0; run < runs; ++run) {
        floorCandidates = 0;
        clock.restart();
        for (const ImBenchPage &p : pages) {
            const uchar *file = p.assoc ? assocBytes : tableBytes;
            const QByteArray bytes(reinterpret_cast<const char *>(file) + p.offset, 2 * p.count);
            QStringList page;
            for (const QChar c : gbk->toUnicode(bytes)) {
                page << QString(c);
            }
            floorCandidates += page.size();
        }
        floorMs = std::min(floorMs, clock.nsecsElapsed() / 1e6);
    }

    std::printf("%d sequences, %zu pages, %ld candidates (floor %ld)\n", sequences, pages.size(),
                candidates, floorCandidates);
    std::printf("PinYinIM %.1f ms, reading the pages straight %.1f ms\n", engineMs, floorMs);
    std::printf("im: ratio %.2f (aim 3)\n", engineMs / floorMs);
    return 0;
}
