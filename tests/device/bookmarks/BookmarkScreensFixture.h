#ifndef BOOKMARKSCREENSFIXTURE_H
#define BOOKMARKSCREENSFIXTURE_H

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QKeyEvent>
#include <QMap>
#include <QProcess>
#include <QTranslator>
#include <QWidget>

#include "../records/RecordsTestRoot.h"
#include "BookmarkGlobals.h"
#include "BookmarkScreenHooks.h"
#include "DeviceCommands.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "MainWindow.h"
#include "MenuGlobals.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"

// A bookmark as a test writes it: the five lines of its file.
struct BookmarkScreensMark {
    QString pages;
    QString zoom;
    QString description;
};

// A book of the scratch tree with its bookmarks.
struct BookmarkScreensBook {
    QString folder;
    QString fileName;
    QList<BookmarkScreensMark> marks;
};

class BookmarkScreensCommands : public DeviceCommands {
public:
    int run(const std::string &, const std::vector<std::string> &) override { return 0; }
    void syncFileSystems() override {}
    bool installCopy(const std::string &source, const std::string &target) override {
        return copyAtomically(source, target);
    }
};

// A scratch device root, the frame's state saved and restored, and hooks
// that record what the screens ask of the frame and the reading window.
class BookmarkScreensTest : public testing::Test {
public:
    void SetUp() override {
        DeviceCommands::setInstance(&commands);
        savedStatus = ScreenStatusStack;
        savedListMode = BookMarksListMode;
        savedBookstack = BOOKSTACK;
        savedBottomBar = BottomBar;
        savedPlaying = playing;
        savedTmpStatus = tmpSystemStatus;
        for (int k = 0; k < FileOpenInfoCategoryCount; ++k) {
            savedCategories[k] = fileOpenInfoCategories[k];
        }
        savedHooks = bookmarkScreenHooks();
        clearScreenStatus();
        BookMarksListMode = 0;
        BOOKSTACK = 0;
        BottomBar = 0;
        playing = 0;
        BookmarkScreenHooks &hooks = bookmarkScreenHooks();
        hooks.openBookMarkDescription = [this](int from, const QString &path) {
            opened << QStringLiteral("%1 %2").arg(from).arg(path);
        };
        hooks.closeBookMarks = [this] { calls << QStringLiteral("close"); };
        hooks.returnToBookMarks = [this] { calls << QStringLiteral("return"); };
        hooks.openEbook = [this](const QString &folder, const QString &name, const QString &pages,
                                 const QString &zoom, const QString &description) {
            calls << QStringLiteral("ebook %1|%2|%3|%4|%5")
                         .arg(folder, name, pages, zoom, description);
        };
        hooks.openBookAtBookmark = [this](const QString &pages, const QString &zoom) {
            calls << QStringLiteral("at %1|%2").arg(pages, zoom);
        };
        hooks.refreshBookmarks = [this] { calls << QStringLiteral("refresh"); };
        hooks.openPackage = [this](QWidget *, const QString &name, const QString &folder) {
            calls << QStringLiteral("package %1|%2").arg(name, folder);
        };
        hooks.runMainMenu = [this](int kind) {
            calls << QStringLiteral("menu %1").arg(kind);
            return 0;
        };
        hooks.getShelfBookInfo = [this](const QString &path, BookmarkBookInfo &info) {
            info = shelfInfo.value(path);
        };
    }

    void TearDown() override {
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        bookmarkScreenHooks() = savedHooks;
        for (int k = 0; k < FileOpenInfoCategoryCount; ++k) {
            fileOpenInfoCategories[k] = savedCategories[k];
        }
        tmpSystemStatus = savedTmpStatus;
        playing = savedPlaying;
        BottomBar = savedBottomBar;
        BOOKSTACK = savedBookstack;
        BookMarksListMode = savedListMode;
        ScreenStatusStack = savedStatus;
        DeviceCommands::setInstance(nullptr);
    }

    // Installs the English ("en") or Russian ("ru") catalogue.
    void useCatalogue(const char *language) {
        translator = new QTranslator;
        ASSERT_TRUE(translator->load(
            QStringLiteral(":/translations/quillo_%1.qm").arg(QLatin1String(language))));
        QCoreApplication::installTranslator(translator);
    }

    static void press(QWidget *screen, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &event);
    }

    QString books() const { return root.card("/books"); }

    // The name of a book's n-th bookmark file (1-based over all books).
    static QString bmkName(const QString &bookFile, int serial) {
        return bookFile.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') +
               QString::number(serial) + QStringLiteral(".bmk");
    }

    // Writes the books, their bookmark files (numbered in order over all
    // books) and the file index listing both.
    static void writeTree(const QList<BookmarkScreensBook> &list) {
        QStringList bookEntries;
        QStringList markEntries;
        int serial = 0;
        for (const BookmarkScreensBook &book : list) {
            RecordsTestRoot::write(book.folder + QLatin1Char('/') + book.fileName,
                                   "text of " + book.fileName.toUtf8());
            bookEntries << book.folder << book.fileName << QStringLiteral("0") << QString();
            for (const BookmarkScreensMark &mark : book.marks) {
                const QString name = bmkName(book.fileName, ++serial);
                RecordsTestRoot::writeLines(
                    book.folder + QLatin1Char('/') + name,
                    {book.folder, book.fileName, mark.pages, mark.zoom, mark.description});
                markEntries << book.folder << name << QStringLiteral("0") << QString();
            }
        }
        RecordsTestRoot::writeLines(RecordsTestRoot::etc("/fileopeninfo"),
                                    indexLines(bookEntries, markEntries));
    }

    static QStringList indexLines(const QStringList &bookEntries, const QStringList &markEntries) {
        QStringList lines;
        for (int k = 0; k < FileOpenInfoSectionCount; ++k) {
            const QString name = fileOpenInfoCategories[k].name;
            lines << name;
            if (k == 1) {
                lines << bookEntries;
            } else if (k == BookmarksCategoryIndex) {
                lines << markEntries;
            }
            lines << QStringLiteral("End") + name << QString();
        }
        return lines;
    }

    // Every file, folder and link below the scratch root with its content
    // (or link target), except the files named.
    QMap<QString, QByteArray> snapshot(const QStringList &except) const {
        QMap<QString, QByteArray> files;
        QDirIterator it(root.top(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (except.contains(path)) {
                continue;
            }
            const QFileInfo info(path);
            if (info.isSymLink()) {
                files[path] = "link:" + info.symLinkTarget().toUtf8();
            } else if (info.isDir()) {
                files[path] = "folder";
            } else {
                files[path] = RecordsTestRoot::read(path);
            }
        }
        return files;
    }

    // The lines, each followed by a line feed, as the info files hold them.
    static QByteArray linesBytes(const QStringList &lines) {
        QByteArray bytes;
        for (const QString &line : lines) {
            bytes += line.toUtf8() + '\n';
        }
        return bytes;
    }

    // Runs the sqlite3 command on the database with the statements.
    static void sqlite(const QString &database, const QString &sql) {
        QDir().mkpath(QFileInfo(database).absolutePath());
        QProcess cli;
        cli.start(QStringLiteral("sqlite3"), {database});
        ASSERT_TRUE(cli.waitForStarted());
        cli.write(sql.toUtf8());
        cli.closeWriteChannel();
        ASSERT_TRUE(cli.waitForFinished());
        ASSERT_EQ(0, cli.exitCode()) << cli.readAllStandardError().toStdString();
    }

    RecordsTestRoot root;
    BookmarkScreensCommands commands;
    QStringList opened;
    QStringList calls;
    QMap<QString, BookmarkBookInfo> shelfInfo;
    QTranslator *translator = nullptr;

    // The hooks as the program has them (the defaults).
    BookmarkScreenHooks savedHooks;

private:
    ScreenStatusBlock savedStatus{};
    int savedListMode = 0;
    int32_t savedBookstack = 0;
    int32_t savedBottomBar = 0;
    int32_t savedPlaying = 0;
    int savedTmpStatus = 0;
    FileOpenInfoCategory savedCategories[FileOpenInfoCategoryCount];
};

#endif // BOOKMARKSCREENSFIXTURE_H
