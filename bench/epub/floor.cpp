// epub-floor: what any program that lays text out with the toolkit pays
// before its first line: Debian's Qt loaded, a GUI application started on
// the "minimal" platform plug-in, and one glyph measured with the default
// font. bench/epub/run judges kxtool pages by what it spends above this.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication application(argc, argv);
    const QFontMetrics metrics{QFont()};
    std::printf("advance %d\n", metrics.horizontalAdvance(QLatin1Char('m')));
    return 0;
}
