// Writes the pop-up menus' pictures from the menu's own entry table, at
// build time: one folder per language folder of the table (the Russian
// captions in Russian, the English ones everywhere else, as only those two
// catalogues exist), the language menu's pages from the factory settings'
// language list, and the about screen's version picture. Also writes the
// resource list of the menu pictures.
//
//   generate_menu_pictures OUT_DIR STAGE_QTE FACTORY_SYSTEMINFO RU_QM VERSION

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTextStream>
#include <QTranslator>

#include <cstdlib>

#include "DeviceFonts.h"
#include "LanguageMenuPages.h"
#include "MenuEntries.h"
#include "MenuPictures.h"
#include "MenuResources.h"

namespace {

// The factory list of languages, read from a settings file's key and value
// lines.
LanguageMenuList generateMenuPicturesFactoryList(const QString &path) {
    LanguageMenuList list;
    list.first = {{3, 4, 10, 11, 5, 2, 8, 7, 6, 11}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return list;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QString more;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString key = lines.at(i).trimmed();
        const QString value = lines.at(i + 1).trimmed();
        if (key == QLatin1String("LANGUAGE_COUNT")) {
            list.count = value.toInt();
        } else if (key.startsWith(QLatin1String("LANG_LIST_")) &&
                   key != QLatin1String("LANG_LIST_MORE")) {
            const int n = key.mid(10).toInt();
            if (n >= 1 && n <= 10) {
                list.first[size_t(n - 1)] = uint8_t(value.toInt());
            }
        } else if (key == QLatin1String("LANG_LIST_MORE")) {
            more = value;
        }
    }
    list.table[0] = 255;
    for (int n = 1; n <= 10; ++n) {
        list.table[size_t(n)] = list.first[size_t(n - 1)];
    }
    int n = 11;
    for (const QString &item : more.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (n < int(list.table.size())) {
            list.table[size_t(n++)] = uint8_t(item.trimmed().toInt());
        }
    }
    return list;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 6) {
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    DeviceFonts::use();
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString qte = QString::fromLocal8Bit(argv[2]);
    QTranslator russian;
    if (!russian.load(QString::fromLocal8Bit(argv[4]))) {
        return 3;
    }
    const MenuCaptionTranslator english = [](const char *caption) {
        return QString::fromUtf8(caption);
    };
    const MenuCaptionTranslator inRussian = [&russian](const char *caption) {
        const QString text = russian.translate("MainMenu", caption);
        return text.isEmpty() ? QString::fromUtf8(caption) : text;
    };

    // Every folder of the table, each kind's picture in it.
    QStringList folders;
    for (int lang = 0; lang <= 31; ++lang) {
        const QString folder = menuImageFolder(lang).mid(QStringLiteral(":/image/").size());
        if (!folders.contains(folder)) {
            folders << folder;
        }
    }
    QString qrc;
    QTextStream list(&qrc);
    list << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/image\">\n";
    for (const QString &folder : folders) {
        const bool ru = folder == QLatin1String("Russian");
        QDir().mkpath(out + QLatin1Char('/') + folder);
        for (const MenuKind &kind : menuKinds()) {
            if (kind.kind == 16) {
                continue;
            }
            const QString name = folder + QLatin1String(kind.picture);
            if (ru || folder == QLatin1String("English_Uk")) {
                if (!renderMenuPicture(kind.kind, ru ? inRussian : english)
                         .save(out + QLatin1Char('/') + name, "PNG")) {
                    return 4;
                }
                list << "  <file>" << name << "</file>\n";
            } else {
                // The same English picture, stored once.
                list << "  <file alias=\"" << name << "\">English_Uk" << kind.picture
                     << "</file>\n";
            }
        }
    }
    list << "</qresource>\n</RCC>\n";
    list.flush();
    QFile qrcFile(out + QStringLiteral("/menu_pictures.qrc"));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        qrcFile.write(qrc.toUtf8()) < 0) {
        return 5;
    }
    qrcFile.close();

    // The language menu's pages and the version picture on the system
    // partition.
    QDir().mkpath(qte);
    const LanguageMenuList languages =
        generateMenuPicturesFactoryList(QString::fromLocal8Bit(argv[3]));
    const int pages = languageMenuPageCount(languages.count);
    for (int page = 1; page <= pages; ++page) {
        const QString path = qte + languageMenuPicture(languages.count, page).mid(4);
        if (!renderLanguagePage(languages, page, english).save(path, "PNG")) {
            return 6;
        }
    }
    if (!renderVersionPicture(QString::fromLocal8Bit(argv[5]))
             .save(qte + QStringLiteral("/version.png"), "PNG")) {
        return 7;
    }
    return 0;
}
