// Every picture and table the program's sources name opens from the
// resources compiled into the program: a path that names nothing leaves its
// place on the panel empty and says nothing (the settings title without its
// icon, a download notice that is a white screen), and no screen test sees
// it unless it happens to look at those pixels.
//
// The paths are collected from the sources themselves, as the screens name
// them: every literal resource path (":/image/...", ":/resource/...",
// ":/translations/..."), the language pictures the dialogs and menus name
// relative to a language folder ("/loading.png"), the paths composed from a
// pattern ("setLog%1.png"), and the tables of the menus. Each is opened
// through Qt's resource system in this program, which links the very
// resource sets quillo links (the libraries of quillo_program), never the
// files on disk. A path left absent on purpose is named below with its
// reason.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MenuResources.h"

namespace {

struct NamedAbsence {
    const char *path;
    const char *reason;
};

// Named by the program, absent from its resources on purpose.
const NamedAbsence absentOnPurpose[] = {
    {":/resource/image/showcatalog.bmp", "an online store page's picture item without an image id "
                                         "names it; the program holds no such picture, so "
                                         "the item's button shows none (a package's page finds its "
                                         "own showcatalog.bmp in the package)"},
    {":/image/English_Uk/power-off.png", "the power-off question has no picture: its dialog stays "
                                         "white inside the frame, the keys still answer"},
    {":/image/Russian/power-off.png", "as English_Uk/power-off.png"},
};

// The patterns the sources compose a path from, with every value the
// program puts in. A pattern the sources gain must be added here, so that
// its paths are opened too.
struct Composition {
    const char *pattern;
    std::vector<std::vector<const char *>> arguments; // one list a placeholder
};

const std::vector<Composition> &compositions() {
    static const std::vector<Composition> table = {
        // The settings item list's row pictures with BOOKSTACK 1.
        {":/image/setLog%1.png", {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}}},
        // The battery levels on a white and on a black bottom bar (6: charging).
        {":/image/battery%1%2.png", {{"", "b"}, {"1", "2", "3", "4", "5", "6"}}},
        {":/image/battery%1-empty.png", {{"", "b"}}},
        // A file kind's row icon, by the extension the lists show.
        {":/image/%1.png",
         {{"txt", "pdf", "epub", "fb2", "html", "chm", "djvu", "mobi", "pdb", "rtf", "jpg", "png",
           "bmp", "gif", "mp3", "bmk"}}},
    };
    return table;
}

bool isResourceFile(const QString &path) {
    static const QRegularExpression file(QStringLiteral("\\.(png|bmp|jpg|jpeg|gif|qm)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return file.match(path).hasMatch();
}

// path -> the first source file naming it.
using Named = std::map<QString, QString>;

struct SourceNames {
    Named absolute;
    Named languageRelative;
    Named patterns;
};

// The source's text with its comments blanked out (a comment's example
// path names nothing), string and character literals kept.
QString withoutComments(const QString &text) {
    QString code = text;
    const int n = code.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < n && code.at(i) != c; ++i) {
                if (code.at(i) == QLatin1Char('\\')) {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('/') && i + 1 < n && code.at(i + 1) == QLatin1Char('/')) {
            for (; i < n && code.at(i) != QLatin1Char('\n'); ++i) {
                code[i] = QLatin1Char(' ');
            }
        } else if (c == QLatin1Char('/') && i + 1 < n && code.at(i + 1) == QLatin1Char('*')) {
            for (; i + 1 < n &&
                   !(code.at(i) == QLatin1Char('*') && code.at(i + 1) == QLatin1Char('/'));
                 ++i) {
                code[i] = QLatin1Char(' ');
            }
        }
    }
    return code;
}

// The string literals of a source that name a resource (":/...") or a
// picture of a language folder ("/name.png").
void collectLiterals(const QString &text, const QString &source, SourceNames &found) {
    static const QRegularExpression literal(QStringLiteral("\"(:?/[^\"\\s]*)\""));
    static const QRegularExpression relativeName(
        QStringLiteral("^/[A-Za-z0-9_-]+\\.(png|bmp|jpg)$"));
    QRegularExpressionMatchIterator it = literal.globalMatch(withoutComments(text));
    while (it.hasNext()) {
        const QString path = it.next().captured(1);
        if (!path.startsWith(QLatin1String(":/"))) {
            if (relativeName.match(path).hasMatch()) {
                found.languageRelative.emplace(path, source);
            }
        } else if (!isResourceFile(path)) {
            // A folder or a prefix, completed elsewhere.
        } else if (path.contains(QLatin1Char('%'))) {
            found.patterns.emplace(path, source);
        } else {
            found.absolute.emplace(path, source);
        }
    }
}

const SourceNames &sourceNames() {
    static const SourceNames names = [] {
        SourceNames found;
        const QString top = QStringLiteral(QUILLO_SOURCE_DIR);
        for (const char *folder : {"device", "kestrix", "folivant", "platform"}) {
            QDirIterator files(top + QLatin1Char('/') + QLatin1String(folder),
                               {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile source(files.next());
                if (source.open(QIODevice::ReadOnly)) {
                    collectLiterals(QString::fromUtf8(source.readAll()),
                                    source.fileName().mid(top.size() + 1), found);
                }
            }
        }
        return found;
    }();
    return names;
}

// The language picture folders the program holds (of the languages the
// menus' table knows).
QStringList languageFolders() {
    QStringList folders;
    for (int flagLang = 0; flagLang < 64; ++flagLang) {
        const QString folder = menuImageFolder(flagLang);
        if (QFileInfo(folder).isDir() && !folders.contains(folder)) {
            folders << folder;
        }
    }
    return folders;
}

// A language picture ("/loading.png") must open in every language folder
// that holds the pictures of its family (the sources of one folder: the
// dialogs', the reading menu's, the main menu's): a language shows its own
// pictures where it has them, and one missing among them leaves its place
// empty in that language.
void addLanguagePictures(const Named &languageRelative, Named &all) {
    std::map<QString, std::vector<Named::value_type>> families;
    for (const auto &relative : languageRelative) {
        families[QFileInfo(relative.second).path()].push_back(relative);
    }
    const QStringList folders = languageFolders();
    for (const auto &family : families) {
        for (const QString &folder : folders) {
            bool holdsFamily = false;
            for (const auto &relative : family.second) {
                holdsFamily = holdsFamily || QFile::exists(folder + relative.first);
            }
            for (const auto &relative : family.second) {
                if (holdsFamily) {
                    all.emplace(folder + relative.first, relative.second);
                }
            }
        }
    }
}

std::set<QString> excused() {
    std::set<QString> paths;
    for (const NamedAbsence &absence : absentOnPurpose) {
        paths.insert(QString::fromLatin1(absence.path));
    }
    return paths;
}

// Empty when the resource opens and holds something; else why not.
QString openFailure(const QString &path) {
    QFile file(path);
    if (!file.exists()) {
        return QStringLiteral("not in the program's resources");
    }
    if (path.endsWith(QLatin1String(".qm"), Qt::CaseInsensitive)) {
        return file.size() > 16 ? QString() : QStringLiteral("an empty catalogue");
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        return QStringLiteral("does not decode: ") + reader.errorString();
    }
    // Blank: one colour everywhere (all white, all black or all clear).
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (row[x] != first && (qAlpha(row[x]) != 0 || qAlpha(first) != 0)) {
                return QString();
            }
        }
    }
    return QStringLiteral("blank (one colour, %1 x %2)").arg(image.width()).arg(image.height());
}

QStringList expansions(const Composition &composition) {
    QStringList paths = {QString::fromLatin1(composition.pattern)};
    for (const std::vector<const char *> &values : composition.arguments) {
        QStringList next;
        for (const QString &path : paths) {
            for (const char *value : values) {
                next << path.arg(QLatin1String(value));
            }
        }
        paths = next;
    }
    return paths;
}

// Every path the sources and tables name, with where it is named.
Named everyNamedPath() {
    const SourceNames &names = sourceNames();
    Named all = names.absolute;
    addLanguagePictures(names.languageRelative, all);
    for (const Composition &composition : compositions()) {
        for (const QString &path : expansions(composition)) {
            all.emplace(path, QStringLiteral("the pattern ") + QLatin1String(composition.pattern));
        }
    }
    // The tables' entries a screen shows: of the menus' picture vocabulary
    // (MenuImagePool) only entry 23, the settings rows' arrow; the music
    // menu's rows but 3 and 4, which take the play mode's and the playing
    // state's pictures; every play mode's picture.
    const QStringList &music = MusicMenuImages();
    const std::vector<std::pair<QString, QStringList>> tables = {
        {QStringLiteral("MenuImagePool"), {MenuImagePool().at(23)}},
        {QStringLiteral("MusicMenuImages"),
         {music.at(0), music.at(1), music.at(2), music.at(5), music.at(6)}},
        {QStringLiteral("PlayModeImages"), PlayModeImages()},
    };
    for (const auto &table : tables) {
        for (const QString &path : table.second) {
            all.emplace(path, QStringLiteral("the table ") + table.first);
        }
    }
    return all;
}

TEST(ProgramResources, EveryNamedPictureOpensFromTheProgramsResources) {
    ASSERT_GT(sourceNames().absolute.size(), 100u)
        << "the sources were not found under " QUILLO_SOURCE_DIR;
    ASSERT_TRUE(languageFolders().contains(QStringLiteral(":/image/English_Uk")));
    ASSERT_TRUE(languageFolders().contains(QStringLiteral(":/image/Russian")));
    const std::set<QString> excuses = excused();
    std::string failures;
    for (const auto &named : everyNamedPath()) {
        if (excuses.count(named.first) == 0) {
            const QString failure = openFailure(named.first);
            if (!failure.isEmpty()) {
                failures += QStringLiteral("%1 (%2): %3\n")
                                .arg(named.first, named.second, failure)
                                .toStdString();
            }
        }
    }
    EXPECT_EQ("", failures);
}

TEST(ProgramResources, EveryComposedPathIsExpandedHere) {
    std::set<QString> known;
    for (const Composition &composition : compositions()) {
        known.insert(QString::fromLatin1(composition.pattern));
        EXPECT_EQ(1u, sourceNames().patterns.count(QString::fromLatin1(composition.pattern)))
            << composition.pattern << " is composed nowhere now: drop it from compositions()";
    }
    std::string unknown;
    for (const auto &pattern : sourceNames().patterns) {
        if (known.count(pattern.first) == 0) {
            unknown +=
                QStringLiteral("%1 in %2\n").arg(pattern.first, pattern.second).toStdString();
        }
    }
    EXPECT_EQ("", unknown)
        << "add each pattern to compositions() with the values the program puts in";
}

// The list of exceptions stays true: a path absent on purpose is absent.
TEST(ProgramResources, TheNamedAbsencesAreAbsent) {
    for (const NamedAbsence &absence : absentOnPurpose) {
        EXPECT_FALSE(QFile::exists(QString::fromLatin1(absence.path)))
            << absence.path << " is in the resources now: drop it from the list";
    }
}

} // namespace
