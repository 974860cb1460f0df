/*
 * Checks the searches behind the search dialog without the dialog. Folder searches run over a real
 * tree and are compared twice: with a table for the order, and with the output of the find program
 * for the set of files. List searches run over record files written by the test, with the menu
 * kind choosing the file. Terms and results travel in byte form, one character for each UTF-8
 * byte, so the expected names are converted before they are compared. The last test covers the
 * folder text and the page count shown with the results.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

#include "../records/RecordsTestRoot.h"
#include "FileSearchOperations.h"
#include "MenuTextInput.h"
#include "RecordPaths.h"
#include "SearchTestPaths.h"

namespace {

// Creates an empty file, making its folders first because opening a QFile does not.
void fileSearchTestTouch(const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Writes a record file as UTF-8, with "@sd" and "@flash" replaced by the mount points that the
// searches return.
void fileSearchTestWrite(const QString &path, const QString &text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(searchTestPath(text).toUtf8());
}

// Byte form of a UTF-8 literal.
QString fileSearchTestBytes(const char *utf8) {
    // Latin-1 maps each byte to the character of the same number, so a two-byte letter such as
    // "\xc5\xbc" becomes two characters.
    return QString::fromLatin1(utf8);
}

// What Debian's find names, in byte form and device paths: its -iname in a
// UTF-8 locale folds the letters of every script.
QSet<QString> fileSearchTestFind(const QString &host, const QString &shown, const QString &term) {
    QProcess find;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables, so the letter folding does not depend on where
    // the test runs.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    find.setProcessEnvironment(env);
    // No shell is involved, so the stars reach find as they are. The last condition drops hidden
    // files and whatever lies below a hidden folder; it looks at the whole path, so the host
    // folder itself must not lie below a name starting with a dot. The term is part of a pattern
    // and must not hold wildcards of its own.
    find.start(QStringLiteral("find"),
               {host, QStringLiteral("-type"), QStringLiteral("f"), QStringLiteral("-iname"),
                QStringLiteral("*") + term + QStringLiteral("*"), QStringLiteral("-not"),
                QStringLiteral("-path"), QStringLiteral("*/.*")});
    find.waitForFinished();
    QSet<QString> paths;
    // The prefix is cut by its length in bytes, because the output is bytes too: with host
    // "/t/card", the line "/t/card/a/x.txt" leaves "/a/x.txt", which then follows the shown path.
    const QByteArray hostBytes = host.toUtf8();
    for (const QByteArray &line : find.readAllStandardOutput().split('\n')) {
        // The output ends with a newline, so the split yields one empty piece at the end.
        if (!line.isEmpty()) {
            paths << shown + QString::fromLatin1(line.mid(hostBytes.size()));
        }
    }
    return paths;
}

} // namespace

TEST(FileSearchOperationsTest, FolderSearchFindsWhatFindFindsFoldersFirstInByteOrder) {
    RecordsTestRoot root;
    // The names are picked to show the order and the limits of the search. By byte, "B" comes
    // before "a", and "_under" falls between "Zeta" and "alpha". One hidden file and one file in a
    // hidden folder contain "report" and must stay out of the results.
    const char *files[] = {"b.txt",
                           "a/x.txt",
                           "a/Report.TXT",
                           "a/sub/deep report.pdf",
                           "a/sub/.hidden report",
                           ".secret/report.txt",
                           "B/report.fb2",
                           "\xd0\x9e\xd1\x82\xd1\x87\xd0\xb5\xd1\x82.txt",
                           "\xd0\xbe\xd1\x82\xd1\x87\xd0\xb5\xd1\x82 2.txt",
                           "c/Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85.txt",
                           "c/\xe6\x98\xa5\xe7\x9c\xa0.txt",
                           "c/Zeta.txt",
                           "c/alpha.TXT",
                           "c/_under.txt",
                           "REPORT",
                           "d/e/f/g/report.epub"};
    for (const char *f : files) {
        // On disk the names are ordinary UTF-8; only terms and results use the byte form.
        fileSearchTestTouch(root.card(QStringLiteral("/") + QString::fromUtf8(f)));
    }
    const QString host = root.card();
    struct Case {
        const char *term; // UTF-8
        // Within each folder the subfolders come first, then its own files. So "a/sub/deep
        // report.pdf" precedes "a/Report.TXT", and REPORT at the top of the card comes last.
        QStringList expected;
    } cases[] = {
        {"report",
         {"@sd/B/report.fb2", "@sd/a/sub/deep report.pdf", "@sd/a/Report.TXT",
          "@sd/d/e/f/g/report.epub", "@sd/REPORT"}},
        {".TXT",
         {"@sd/a/Report.TXT", "@sd/a/x.txt",
          "@sd/c/Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85.txt",
          "@sd/c/Zeta.txt", "@sd/c/_under.txt", "@sd/c/alpha.TXT",
          "@sd/c/\xe6\x98\xa5\xe7\x9c\xa0.txt", "@sd/b.txt",
          "@sd/\xd0\x9e\xd1\x82\xd1\x87\xd0\xb5\xd1\x82.txt",
          "@sd/\xd0\xbe\xd1\x82\xd1\x87\xd0\xb5\xd1\x82 2.txt"}},
        // Cyrillic and Polish letters fold as Latin ones do: the small word
        // finds the capital, the capitals the small letters.
        {"\xd0\xbe\xd1\x82\xd1\x87\xd0\xb5\xd1\x82",
         {"@sd/\xd0\x9e\xd1\x82\xd1\x87\xd0\xb5\xd1\x82.txt",
          "@sd/\xd0\xbe\xd1\x82\xd1\x87\xd0\xb5\xd1\x82 2.txt"}},
        {"\xd0\x9e\xd0\xa2\xd0\xa7", // "ОТЧ"
         {"@sd/\xd0\x9e\xd1\x82\xd1\x87\xd0\xb5\xd1\x82.txt",
          "@sd/\xd0\xbe\xd1\x82\xd1\x87\xd0\xb5\xd1\x82 2.txt"}},
        {"\xc5\xbb\xc3\x93\xc5\x81\xc4\x86 G\xc4\x98\xc5\x9aL", // "ŻÓŁĆ GĘŚL"
         {"@sd/c/Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85.txt"}},
        {"\xe7\x9c\xa0", {"@sd/c/\xe6\x98\xa5\xe7\x9c\xa0.txt"}}, // Chinese has no case
        {" ",
         {"@sd/a/sub/deep report.pdf",
          "@sd/c/Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85.txt",
          "@sd/\xd0\xbe\xd1\x82\xd1\x87\xd0\xb5\xd1\x82 2.txt"}},
        {"nothing", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.term);
        const QString term = fileSearchTestBytes(c.term);
        QStringList found;
        const bool any = FileSearchOperations::searchFolderFiles(
            searchTestPath(QStringLiteral("@sd")), term, found);
        QStringList expected;
        for (const QString &e : c.expected) {
            // The table's text is decoded from UTF-8 when the list is built, so it is encoded
            // again and read byte by byte to match the form of the results.
            expected << searchTestPath(QString::fromLatin1(e.toUtf8()));
        }
        EXPECT_EQ(found, expected);
        EXPECT_EQ(any, !expected.isEmpty());
        // find gives no fixed order, so only the sets are compared. A set would hide a file found
        // twice, which the list comparison above catches.
        const QSet<QString> foundSet(found.begin(), found.end());
        EXPECT_EQ(foundSet, fileSearchTestFind(host, searchTestPath(QStringLiteral("@sd")),
                                               QString::fromUtf8(c.term)));
    }
    // A link to a folder above is not entered.
    ASSERT_EQ(::symlink(host.toLocal8Bit().constData(),
                        (host + QStringLiteral("/c/loop")).toLocal8Bit().constData()),
              0);
    // The link c/loop leads back to the card's root. A search that followed it would meet Zeta.txt
    // again as c/loop/c/Zeta.txt, and deeper still, so a single result shows that it was not
    // entered.
    QStringList found;
    FileSearchOperations::searchFolderFiles(searchTestPath(QStringLiteral("@sd")),
                                            QStringLiteral("zeta"), found);
    EXPECT_EQ(found, QStringList{searchTestPath(QStringLiteral("@sd/c/Zeta.txt"))});
}

TEST(FileSearchOperationsTest, ListSearchesReadTheirRecordFiles) {
    RecordsTestRoot root;
    const QString cyr = QString::fromUtf8("Отчёт.txt");
    // Entries stand between a "Books:" line and an "EndBooks:" line, each with a folder, a name, a
    // number and a blank line. report.mp3 is listed under Books in "@sd" and under Music in
    // "@sd/m", so the folder of the result tells which section was read.
    fileSearchTestWrite(RecordPaths::fileOpenInfo(),
                        QStringLiteral("VQ Book Store:\nEndVQ Book Store:\nBooks:\n"
                                       "@sd/a\nMy Report.txt\n0\n\n"
                                       "@flash\nREPORT.PDF\n1\n\n"
                                       "@sd\n") +
                            cyr +
                            QStringLiteral("\n0\n\n@sd\nreport.mp3\n0\n\nEndBooks:\n"
                                           "Music:\n@sd/m\nreport.mp3\n0\n\nEndMusic:\n"
                                           "Pictures:\nEndPictures:\n"));
    // Recent entries have one line more than favourites before the blank line, so the two lists
    // cannot be stepped through alike. The "/elsewhere" entry lies on neither storage and is still
    // found.
    fileSearchTestWrite(RecordPaths::recentFileInfo(),
                        QStringLiteral("@sd\nnew report.txt\n1\n0\n\n"
                                       "/elsewhere\nold REPORT.txt\n2\n0\n\n"
                                       "@sd\nother.txt\n3\n0\n\n"));
    fileSearchTestWrite(RecordPaths::favouritesFileInfo(),
                        QStringLiteral("@flash/x\nFav Report.fb2\n0\n\n"
                                       "@flash/x\nplain.fb2\n0\n\n"));
    // The Report group holds two bookmarks, but kind 5 returns only the first, Report.1.bmk.
    fileSearchTestWrite(RecordPaths::bookmarksInfo(),
                        QStringLiteral("Report:\n@sd/a\nReport.1.bmk\n0\n\n"
                                       "@sd/a\nReport.2.bmk\n0\n\nEndReport:\n\n"
                                       "novel:\n@sd\nnovel.1.bmk\n0\n\nEndnovel:\n\n"));
    // The first line has the term in its folder alone and is not found: only the file name counts.
    fileSearchTestWrite(RecordPaths::packageList(),
                        QStringLiteral("@sd/report/news.vqk\n@flash/Daily REPORT.vqk\n"));
    const QString report = QStringLiteral("report");
    struct Case {
        int kind;
        // Matters in the cases of kind 30: status 1 gives the same results as kind 8, status 29
        // the same as kind 23, and status 5 none.
        int shelfStatus;
        QStringList expected;
    } cases[] = {
        {8, 0, {"@sd/a/My Report.txt", "@flash/REPORT.PDF", "@sd/report.mp3"}},
        {30, 1, {"@sd/a/My Report.txt", "@flash/REPORT.PDF", "@sd/report.mp3"}},
        {1, 0, {"@sd/m/report.mp3"}},
        {6, 0, {}},
        {9, 0, {"@sd/new report.txt", "/elsewhere/old REPORT.txt"}},
        {22, 0, {"@flash/x/Fav Report.fb2"}},
        {5, 0, {"@sd/a/Report.1.bmk"}},
        {23, 0, {"@flash/Daily REPORT.vqk"}},
        {30, 29, {"@flash/Daily REPORT.vqk"}},
        {30, 5, {}},
        {14, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " status " << c.shelfStatus);
        QStringList found;
        FileSearchOperations::searchForMenu(c.kind, 1, c.shelfStatus, report, found);
        EXPECT_EQ(found, searchTestPaths(c.expected));
    }
    // Cyrillic names come back in byte form.
    QStringList found;
    // The list is stored in UTF-8, while the term and the result are in byte form. The name starts
    // with a capital letter, and the search below finds it with a small one.
    FileSearchOperations::searchForMenu(8, 1, 0, menuByteForm(QString::fromUtf8("Отчёт")), found);
    EXPECT_EQ(found, QStringList{searchTestPath(QStringLiteral("@sd/")) + menuByteForm(cyr)});
    // Emptied so that the second search is judged by its own results alone.
    found.clear();
    FileSearchOperations::searchForMenu(8, 1, 0, menuByteForm(QString::fromUtf8("отчёт")), found);
    EXPECT_EQ(found, QStringList{searchTestPath(QStringLiteral("@sd/")) + menuByteForm(cyr)});
}

// A storage's mount point is shown as "/sd" or "/flash", with a slash at the end only for the
// storage itself; a folder on neither gives an empty text. Pages hold six results and are rounded
// up: 6 make one page, 7 make two, and 0 make none.
TEST(FileSearchOperationsTest, DisplayFoldersAndPages) {
    const char *folders[][2] = {{"@sd/books/new", "/sd/books/new"},
                                {"@sd", "/sd/"},
                                {"@flash/news", "/flash/news"},
                                {"@flash", "/flash/"},
                                {"/elsewhere/card", ""},
                                {"", ""}};
    for (const auto &f : folders) {
        EXPECT_EQ(FileSearchOperations::displayFolder(searchTestPath(QLatin1String(f[0]))),
                  QLatin1String(f[1]));
    }
    const int pages[][2] = {{0, 0}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}};
    for (const auto &p : pages) {
        EXPECT_EQ(FileSearchOperations::pageCount(p[0]), p[1]) << p[0];
    }
}
