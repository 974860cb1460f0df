// Writes the reading window's pictures from its menu table, at build time:
// the side-panel menus in English_Uk and Russian (the only two sets of
// captions; the window shows the English ones for every other language),
// the value menus, the strips, the busy icons and the
// dictionary panel, and their resource list.
//
//   generate_reading_menu_pictures OUT_DIR

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdlib>

#include "DeviceFonts.h"
#include "ReadingMenuPictures.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    DeviceFonts::use();
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out + QStringLiteral("/English_Uk"));
    QDir().mkpath(out + QStringLiteral("/Russian"));
    QString qrc;
    QTextStream list(&qrc);
    list << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/image\">\n";
    for (const QString &name : readingMenuPictureNames()) {
        if (!renderReadingMenuPicture(name).save(out + QLatin1Char('/') + name, "PNG")) {
            return 3;
        }
        list << "  <file>" << name << "</file>\n";
    }
    list << "</qresource>\n</RCC>\n";
    list.flush();
    QFile qrcFile(out + QStringLiteral("/reading_menu_pictures.qrc"));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        qrcFile.write(qrc.toUtf8()) < 0) {
        return 4;
    }
    return 0;
}
