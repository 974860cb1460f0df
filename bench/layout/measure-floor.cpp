// measure-floor FILE FAMILY PIXELS: the floor of laying out a book, every
// character of the UTF-8 text in FILE measured once with the font that
// kxtool pages lays it out with, through the toolkit's font metrics.
// Prints the number of characters and the summed advance.

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: measure-floor FILE FAMILY PIXELS\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "measure-floor: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QFont font(QString::fromLocal8Bit(argv[2]));
    font.setPixelSize(std::atoi(argv[3]));
    const QFontMetrics metrics(font);
    long long advance = 0;
    for (const QChar c : text) {
        advance += metrics.horizontalAdvance(c);
    }
    std::printf("%d characters, advance %lld\n", static_cast<int>(text.size()), advance);
    return 0;
}
