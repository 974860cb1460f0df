// Store pages against the toolkit's and JsonCpp's floor, measured in the
// same run, each side and its floor taken in turn by processor time:
// - loading, building and grabbing a page of 200 text items (a store
//   window on the page file) against JsonCpp parsing the same file and 200
//   plain labels with the same texts and geometry created and grabbed;
// - one zoom step of a 1 MB long text on a package page against laying out
//   the same text alone at the same width and font.
// Built and run by bench/storepage/run.

#include "../support/BenchTiming.h"
#include "DeviceFonts.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageJson.h"
#include "Template.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextDocument>

#include <json/json.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

struct StorepageBenchItem {
    QString text;
    QRect rect;
};

QString storepageBenchWords(std::mt19937 &random, int length) {
    static const char *const words[] = {"store", "book", "page", "news", "daily", "reader",
                                        "price", "new",  "list", "free", "issue", "author"};
    QString out;
    while (out.size() < length) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += QLatin1String(words[random() % 12]);
    }
    return out.left(length);
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    DeviceFonts::use();
    if (argc < 2) {
        std::fprintf(stderr, "usage: storepage-bench WORK_FOLDER\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(work);
    StorePageFolder = work + QStringLiteral("/flash/vq_book/");
    QDir().mkpath(StorePageFolder);
    std::mt19937 random(20261217);

    // A page of 200 text items, five columns of forty rows.
    std::vector<StorepageBenchItem> items;
    QString page = QStringLiteral("{");
    for (int i = 0; i < 200; ++i) {
        const StorepageBenchItem item{storepageBenchWords(random, 6 + int(random() % 8)),
                                      QRect((i % 5) * 118, (i / 5) * 19, 116, 18)};
        items.push_back(item);
        const QString prefix = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        page += QStringLiteral("%1\"%2typelist\":\"text\",\"%2#x#\":\"%3\",\"%2#y#\":\"%4\","
                               "\"%2#w#\":\"%5\",\"%2#h#\":\"%6\",\"%2content\":\"%7\","
                               "\"%2font-size\":\"12\"")
                    .arg(i == 0 ? "" : ",", prefix)
                    .arg(item.rect.x())
                    .arg(item.rect.y())
                    .arg(item.rect.width())
                    .arg(item.rect.height())
                    .arg(item.text);
    }
    page += QStringLiteral("}");
    const QString pageFile = work + QStringLiteral("/page.json");
    {
        QFile file(pageFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(pageFile));
            return 2;
        }
    }
    SystemCurStatusFlag = 0;
    StoreOnlineFlag = 0;
    const int runs = 15;
    int failures = 0;
    const BenchPairedTimes pageTimes = benchPairedCpu(
        runs,
        [&]() {
            setStorePageFilePath(pageFile);
            Template window;
            window.resize(600, 800);
            if (window.grab().isNull() || window.widgetCount != 200)
                ++failures;
        },
        [&]() {
            QFile file(pageFile);
            file.open(QIODevice::ReadOnly);
            const std::string text = file.readAll().toStdString();
            Json::Value root;
            Json::Reader reader;
            if (!reader.parse(text, root, true))
                ++failures;
            QWidget screen;
            screen.resize(600, 800);
            for (const StorepageBenchItem &item : items) {
                auto *label = new QLabel(item.text, &screen);
                label->setGeometry(item.rect);
            }
            if (screen.grab().isNull())
                ++failures;
        });

    // One zoom step of a 1 MB long text on a package page.
    SystemCurStatusFlag = 6;
    QString longText;
    while (longText.size() < 1000000)
        longText += storepageBenchWords(random, 300) + QLatin1Char('\n');
    const QFont base(QStringLiteral("DejaVu Sans"), 12);
    const QRect area(QPoint(10, 100), QPoint(529, 699));
    const QFont zoomed(QStringLiteral("DejaVu Sans"), 20);
    BenchPairedTimes zoomTimes;
    {
        Template window;
        window.longText = longText;
        window.magnityMode = 1;
        window.MyPager_Rect = area;
        zoomTimes = benchPairedCpu(
            7,
            [&]() {
                window.pagerFont = base;
                window.enlargeTextFont(8);
                if (window.pageCount < 2)
                    ++failures;
            },
            [&]() {
                QTextDocument document;
                document.setDefaultFont(zoomed);
                document.setPlainText(longText);
                document.setTextWidth(area.width());
                document.setPageSize(QSizeF(area.width(), 500));
                if (document.pageCount() < 2)
                    ++failures;
            });
    }
    SystemCurStatusFlag = 0;
    if (failures != 0) {
        std::fprintf(stderr, "%d runs failed\n", failures);
        return 1;
    }
    std::printf("page %.1f ms, JsonCpp and labels %.1f ms; zoom %.1f ms, layout alone %.1f ms "
                "(processor time, medians)\n",
                pageTimes.oursMs, pageTimes.floorMs, zoomTimes.oursMs, zoomTimes.floorMs);
    std::printf("storepage-zoom: ratio %.2f (aim 1.2)\n", zoomTimes.ratio);
    std::printf("storepage: ratio %.2f (aim 2)\n", pageTimes.ratio);
    return 0;
}
