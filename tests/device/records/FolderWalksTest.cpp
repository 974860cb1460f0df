/*
 * Runs the folder walks over small trees on the test card and checks what they find, in which
 * order and at which position. The name search is held against the system's find command. The scan
 * for changed folders keeps a stamp for each folder in a file, so what a call reports depends on
 * the calls before it. The last test edits index lines held in lists.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include "FileOpenInfoCategory.h"
#include "FileTimeInfoHandle.h"
#include "FolderWalks.h"
#include "RecordsTestRoot.h"

namespace {

class FolderWalksTest : public testing::Test {
protected:
    void SetUp() override {
        // The names cover upper and lower case, a match in a subfolder, a hidden folder and a
        // hidden file. The folder "xfolder" matches by name but is no file.
        tree = root.card("/tree");
        for (const char *file : {"a/x1.txt", "a/b/X2.TXT", "a/b/other", "c/y.txt", "c/box.pdf",
                                 "z.txt", "ax.txt", ".hidden/x3.txt", "a/.x4.txt"}) {
            RecordsTestRoot::write(tree + "/" + file, "x");
        }
        QDir().mkpath(tree + "/xfolder");
    }

    RecordsTestRoot root;
    FolderWalks walks;
    QString tree;
};

} // namespace

TEST_F(FolderWalksTest, SearchesEqualFind) {
    QStringList paths;
    EXPECT_EQ(1, walks.findFilesByNamePart(tree, "X", paths));
    QProcess find;
    // The path pattern leaves out hidden files and all below hidden folders. It looks at the whole
    // path, so the test root itself must not lie below a folder whose name starts with a dot.
    find.start("find", {tree, "-type", "f", "-iname", "*x*", "-not", "-path", "*/.*"});
    ASSERT_TRUE(find.waitForFinished(10000));
    QStringList expected =
        QString::fromUtf8(find.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList got = paths;
    // find lists in the order of the directory, so both sides are sorted here; the order of the
    // walk is checked on its own below.
    expected.sort();
    got.sort();
    EXPECT_EQ(expected, got);
    // Matches below a folder's subfolders come before its own files.
    EXPECT_LT(paths.indexOf(tree + "/a/b/X2.TXT"), paths.indexOf(tree + "/a/x1.txt"));
    paths.clear();
    EXPECT_EQ(1, walks.findFilesByNamePart(tree, "", paths));
    // An empty part matches all names: nine files less the two hidden ones.
    EXPECT_EQ(7, paths.size());
    EXPECT_EQ(0, walks.findFilesByNamePart(tree, "nothing", paths));

    EXPECT_EQ(1, walks.folderHasFile(tree, "z.txt"));
    EXPECT_EQ(0, walks.folderHasFile(tree, "x1.txt"));  // further down
    EXPECT_EQ(0, walks.folderHasFile(tree, "xfolder")); // a folder
    QStringList found{"kept", "kept"};
    int position = -1;
    // A miss leaves the list as the caller passed it.
    EXPECT_EQ(0, walks.findFirstFileByName(tree, "none", found, position));
    EXPECT_EQ((QStringList{"kept", "kept"}), found);
    EXPECT_EQ(1, walks.findFirstFileByName(tree, "other", found, position));
    EXPECT_EQ((QStringList{"other", tree + "/a/b"}), found);
    EXPECT_EQ(3, position); // ".", "..", "X2.TXT", then the file
    EXPECT_EQ(1, walks.findFirstFileByName(tree, "z.txt", found, position));
    EXPECT_EQ(6, position); // ".", "..", a, c, xfolder, ax.txt, z.txt
}

TEST_F(FolderWalksTest, ChangedFoldersByTheirStamps) {
    const QString times = root.etc("/filetimeinfo");
    QStringList changed;
    EXPECT_EQ(1, walks.collectChangedFolders(tree, changed));
    EXPECT_EQ((QStringList{tree, tree + "/a", tree + "/a/b", tree + "/c", tree + "/xfolder"}),
              changed);
    // Four lines for each of the five folders; the hidden one is not recorded.
    EXPECT_EQ(20, RecordsTestRoot::readLines(times).size());
    changed.clear();
    EXPECT_EQ(0, walks.collectChangedFolders(tree, changed));
    EXPECT_TRUE(changed.isEmpty());

    // A new file changes the stamp of its own folder, not that of the tree above it.
    RecordsTestRoot::write(tree + "/c/new.txt", "x");
    EXPECT_EQ(1, walks.collectChangedFolders(tree, changed));
    EXPECT_EQ(QStringList{tree + "/c"}, changed);
    QString stamp;
    FileTimeInfoHandle timesHandle;
    EXPECT_EQ(4, timesHandle.readFileTimeInfo(tree + "/c", stamp));
    QString now;
    ReadFolderSize(tree + "/c", now);
    EXPECT_EQ(now, stamp);

    // While the first start is pending every folder is new again.
    FirstStartFlag = 1;
    changed.clear();
    EXPECT_EQ(1, walks.collectChangedFolders(tree, changed));
    // The flag is global, so it is set back at once to keep it out of later checks.
    FirstStartFlag = 0;
    EXPECT_EQ(5, changed.size());
}

TEST_F(FolderWalksTest, AFullFolderEndsTheScan) {
    const QString big = root.card("/big");
    for (const char *sub : {"a", "b"}) {
        QDir().mkpath(big + "/" + sub);
    }
    // So many files end the scan inside "a": that folder is still reported, but "b" has to wait
    // for the next call.
    for (int i = 0; i < 2500; ++i) {
        const QByteArray name = QFile::encodeName(big + QStringLiteral("/a/%1").arg(i));
        ::close(::open(name.constData(), O_CREAT | O_WRONLY, 0644));
    }
    QStringList changed;
    EXPECT_EQ(1, walks.collectChangedFolders(big, changed));
    EXPECT_EQ((QStringList{big, big + "/a"}), changed);
    changed.clear();
    walks.collectChangedFolders(big, changed);
    EXPECT_EQ(QStringList{big + "/b"}, changed);
}

TEST_F(FolderWalksTest, IndexListsAndSections) {
    QStringList index{"Books:", "/b", "1.txt", "0", "", "EndBooks:"};
    // New lines go to the end of the section, before its end line. Without such a section, as
    // below, they go to the top of the list.
    walks.insertIntoFileListSection("Books:", index, {"/b", "2.txt", "0", ""});
    EXPECT_EQ((QStringList{"Books:", "/b", "1.txt", "0", "", "/b", "2.txt", "0", "", "EndBooks:"}),
              index);
    QStringList bare{"x"};
    walks.insertIntoFileListSection("Music:", bare, {"m"});
    EXPECT_EQ((QStringList{"m", "x"}), bare);

    QStringList target{"Books:", "EndBooks:", "Music:", "EndMusic:"};
    // The Books entries are copied. The Music section of the source has no end line, and nothing
    // is taken from it.
    walks.addDefaultToFileList(
        target, {"Books:", "/d", "d.txt", "0", "", "EndBooks:", "Music:", "/m", "m.mp3", "0", ""});
    EXPECT_EQ((QStringList{"Books:", "/d", "d.txt", "0", "", "EndBooks:", "Music:", "EndMusic:"}),
              target);

    const QString folder = tree + "/c";
    QStringList section{"Books:", folder, "y.txt", "1", "", "EndBooks:"};
    // "box.pdf" is new and goes to the front with marker "0", while "y.txt" is already listed and
    // keeps its "1".
    walks.addNewFolderFilesToSection(folder, "Books:", {"*.TXT", "*.pdf"}, section);
    EXPECT_EQ(
        (QStringList{"Books:", folder, "box.pdf", "0", "", folder, "y.txt", "1", "", "EndBooks:"}),
        section);
    const QStringList again = section;
    walks.addNewFolderFilesToSection(folder, "Books:", {"*.txt", "*.pdf"}, section);
    EXPECT_EQ(again, section);
}
