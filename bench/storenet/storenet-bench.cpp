// A 50 MB store download from the test store server (tests/store/
// storeserver.py on 127.0.0.1): the store's transfer request
// (StoreRequest streaming the body into a file) against "curl -o".
// Built and run by bench/storenet/run.

#include "../support/BenchTiming.h"
#include "StoreRequest.h"
#include "StoreTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// Returns 2 when the set-up fails, 1 when a download on either side failed, and 0 once the ratio
// is printed.
int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: storenet-bench WORK_FOLDER\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    const int size = 50 * 1000 * 1000;
    QDir().mkpath(work + "/served");
    {
        // The block ends before the server starts, so the file is flushed and closed and the 50 MB
        // array freed before anything is timed.
        QFile book(work + "/served/book.pdf");
        QByteArray bytes(size, '\0');
        // The content comes from a fixed start value and is the same every run. The product wraps
        // at 32 bits, and the top byte is taken because the low bits of such a sequence repeat
        // after few steps. The first step gives 3429651764, whose top byte is 204.
        quint32 x = 7;
        for (int i = 0; i < size; ++i) {
            x = x * 1103515245u + 12345u;
            bytes[i] = char(x >> 24);
        }
        if (!book.open(QIODevice::WriteOnly) || book.write(bytes) != size) {
            std::fprintf(stderr, "cannot write the served file\n");
            return 2;
        }
    }
    StoreTestServer store(work + "/served");
    const int port = store.port;
    if (port == 0) {
        std::fprintf(stderr, "the test store server did not start\n");
        return 2;
    }
    const QString address = QStringLiteral("http://127.0.0.1:%1/book.pdf").arg(port);
    const QString ours = work + "/ours.pdf";
    const QString theirs = work + "/theirs.pdf";
    int failures = 0;
    const int runs = 7;
    const double transfer = benchMedianMs(runs, [&]() {
        QFile file(ours);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        StoreRequest request(StoreRequest::Sender::Transfer);
        QEventLoop loop;
        // Failure is assumed until finished reports otherwise, so a refused start and a timeout
        // both count as failed runs.
        bool failed = true;
        QObject::connect(&request, &StoreRequest::finished, &loop, [&](bool error) {
            failed = error;
            loop.quit();
        });
        if (request.start(address, &file)) {
            // Ends the wait after a minute if finished does not come. The loop is the timer's
            // context object, so a timer still pending when the loop is gone does nothing.
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // Closing flushes what QFile still buffers; the size read from the disk on the next line
        // could otherwise fall short.
        file.close();
        failures += failed || QFileInfo(ours).size() != size ? 1 : 0;
    });
    const double curl = benchMedianMs(runs, [&]() {
        QProcess process;
        process.start("curl", {"-s", "-o", theirs, address});
        // curl without -f also exits with 0 on an HTTP error page, so the size is checked too. A
        // run adds 0 only if it ended in time, exited with 0 and left all 50,000,000 bytes.
        failures += process.waitForFinished(60000) && process.exitCode() == 0 &&
                            QFileInfo(theirs).size() == size
                        ? 0
                        : 1;
    });
    // One failed run on either side withholds the ratio, as a broken transfer would distort the
    // median.
    if (failures != 0) {
        std::fprintf(stderr, "%d runs failed\n", failures);
        return 1;
    }
    std::printf("store transfer %.1f ms, curl -o %.1f ms\n", transfer, curl);
    std::printf("storenet: ratio %.2f (aim 1.1)\n", transfer / curl);
    return 0;
}
