#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "DfFreeSpace.h"
#include "FilePaste.h"
#include "FilesTestSupport.h"
#include "MainWindow.h"

namespace {

// Three files below a folder, one of them a link to a file of the data
// folder, on the card.
void fileManageTestTree() {
    FilesTestScope::write(FilesTestScope::card("/books/a.txt"), "alpha");
    FilesTestScope::write(FilesTestScope::card("/books/deep/b.txt"), "beta");
    RecordsTestRoot::write(RecordsTestRoot::etc("/systeminfo"), "settings");
    FilesTestScope::link(RecordsTestRoot::etc("/systeminfo"),
                         FilesTestScope::card("/books/settings"));
    ASSERT_EQ("settings", RecordsTestRoot::read(RecordsTestRoot::etc("/systeminfo")));
}

} // namespace

TEST(FileManageTest, CopiesFilesAndFoldersWithLinksAsLinks) {
    FilesTestScope scope;
    fileManageTestTree();
    const QString card = FilesTestScope::card();
    const QString flash = FilesTestScope::flash();

    ASSERT_TRUE(fileManage.pasteCopyFile(card + "/books", flash));
    EXPECT_EQ("alpha", FilesTestScope::read(flash + "/books/a.txt"));
    EXPECT_EQ("beta", FilesTestScope::read(flash + "/books/deep/b.txt"));
    EXPECT_EQ(RecordsTestRoot::etc("/systeminfo"),
              FilesTestScope::linkTarget(flash + "/books/settings"));
    // The source stays whole.
    EXPECT_EQ("alpha", FilesTestScope::read(card + "/books/a.txt"));

    // A link on its own is copied as the link too.
    ASSERT_TRUE(QDir().mkpath(FilesTestScope::host(flash + "/one")));
    ASSERT_TRUE(fileManage.pasteCopyFile(card + "/books/settings", flash + "/one"));
    EXPECT_EQ(RecordsTestRoot::etc("/systeminfo"),
              FilesTestScope::linkTarget(flash + "/one/settings"));
    EXPECT_TRUE(scope.calls.isEmpty()) << scope.calls.join("; ").toStdString();

    // A name already there is never overwritten; the failure is shown.
    FilesTestScope::write(flash + "/a.txt", "mine");
    EXPECT_FALSE(fileManage.pasteCopyFile(card + "/books/a.txt", flash));
    EXPECT_EQ("mine", FilesTestScope::read(flash + "/a.txt"));
    EXPECT_EQ(QStringList{"message 46 Warning:pasting File fail!!!"}, scope.calls);
}

TEST(FileManageTest, MovesWithinAndAcrossStoragesButNeverIntoItself) {
    FilesTestScope scope;
    fileManageTestTree();
    const QString card = FilesTestScope::card();
    const QString flash = FilesTestScope::flash();
    ASSERT_TRUE(QDir().mkpath(FilesTestScope::host(card + "/shelf")));

    // Within the card, then across to the flash.
    ASSERT_TRUE(fileManage.pasteMoveFile(card + "/books/deep", card + "/shelf"));
    EXPECT_FALSE(FilesTestScope::exists(card + "/books/deep"));
    EXPECT_EQ("beta", FilesTestScope::read(card + "/shelf/deep/b.txt"));
    ASSERT_TRUE(fileManage.pasteMoveFile(card + "/books", flash));
    EXPECT_FALSE(FilesTestScope::exists(card + "/books"));
    EXPECT_EQ("alpha", FilesTestScope::read(flash + "/books/a.txt"));
    // The link moved as a link; what it names is untouched.
    EXPECT_EQ(RecordsTestRoot::etc("/systeminfo"),
              FilesTestScope::linkTarget(flash + "/books/settings"));
    EXPECT_EQ("settings", RecordsTestRoot::read(RecordsTestRoot::etc("/systeminfo")));
    EXPECT_TRUE(scope.calls.isEmpty()) << scope.calls.join("; ").toStdString();

    // A folder into itself or into a folder below it: refused, both kept;
    // so is its copy, which would never end.
    const QString shelf = card + "/shelf";
    for (const QString &into : {shelf, shelf + "/deep"}) {
        scope.calls.clear();
        EXPECT_FALSE(fileManage.pasteMoveFile(shelf, into)) << into.toStdString();
        EXPECT_FALSE(fileManage.pasteCopyFile(shelf, into)) << into.toStdString();
        EXPECT_EQ(2, scope.calls.size());
        EXPECT_EQ("beta", FilesTestScope::read(shelf + "/deep/b.txt"));
        EXPECT_FALSE(FilesTestScope::exists(shelf + "/deep/shelf"));
        EXPECT_FALSE(FilesTestScope::exists(shelf + "/shelf"));
    }
    // A move onto a name already there replaces nothing.
    FilesTestScope::write(flash + "/b.txt", "kept");
    FilesTestScope::write(card + "/b.txt", "other");
    EXPECT_FALSE(fileManage.pasteMoveFile(card + "/b.txt", flash));
    EXPECT_EQ("kept", FilesTestScope::read(flash + "/b.txt"));
    EXPECT_EQ("other", FilesTestScope::read(card + "/b.txt"));
}

TEST(FileManageTest, StaysOnTheStoragesWhateverThePathSays) {
    FilesTestScope scope;
    fileManageTestTree();
    const QString card = FilesTestScope::card();
    const QString etc = QString::fromStdString(DeviceRoot::dataEtc());
    // A folder on the card that is a link to the data folder.
    FilesTestScope::link(RecordsTestRoot::etc(), card + "/outside");
    const QString systeminfo = RecordsTestRoot::etc("/systeminfo");
    // From the card up to the data folder.
    const QString climb = card + "/../.." + QString::fromStdString(DeviceRoot::dataFolder());

    // Entries that are not on a storage: neither copied, moved nor deleted.
    const QString sources[] = {
        etc + "/systeminfo",
        climb + "/etc/systeminfo",
        card + "/outside/systeminfo",
        QStringLiteral("books/a.txt"),
        card,
        FilesTestScope::flash() + "/",
    };
    for (const QString &source : sources) {
        EXPECT_FALSE(fileManage.pasteCopyFile(source, FilesTestScope::flash()))
            << source.toStdString();
        EXPECT_FALSE(fileManage.pasteMoveFile(source, FilesTestScope::flash()))
            << source.toStdString();
        EXPECT_FALSE(fileManage.deleteEntry(source)) << source.toStdString();
    }
    // Folders that are not on a storage: nothing goes there, nothing is
    // made there.
    const QString folders[] = {etc, climb + "/etc", card + "/outside", QString()};
    for (const QString &folder : folders) {
        EXPECT_FALSE(fileManage.pasteCopyFile(card + "/books/a.txt", folder))
            << folder.toStdString();
        EXPECT_FALSE(fileManage.pasteMoveFile(card + "/books/a.txt", folder))
            << folder.toStdString();
        EXPECT_FALSE(fileManage.makeFolder(folder, QStringLiteral("new"))) << folder.toStdString();
    }
    // Each refused paste said so.
    EXPECT_EQ(6 * 2 + 4 * 2, scope.calls.size());
    EXPECT_EQ("settings", RecordsTestRoot::read(systeminfo));
    EXPECT_EQ("alpha", FilesTestScope::read(card + "/books/a.txt"));
    EXPECT_FALSE(QFileInfo::exists(RecordsTestRoot::etc("/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(RecordsTestRoot::etc("/new")));
    EXPECT_EQ(0, fileManage.entrySize(etc + "/systeminfo"));
}

// A folder whose name starts with another's is not inside it, on the card
// and on the host alike; a look-alike of a storage's own folder (its name
// and more) reached through a link is no storage.
TEST(FileManageTest, NamesThatStartAlikeAreNeitherInsideNorOnAStorage) {
    FilesTestScope scope;
    fileManageTestTree();
    const QString card = FilesTestScope::card();
    const QString flash = FilesTestScope::flash();
    for (const QString &sibling : {card + "/books2", card + "/books.old", flash + "/books2"}) {
        ASSERT_TRUE(QDir().mkpath(FilesTestScope::host(sibling)));
    }
    // Host folders beside the storages' own, their names and more.
    const QString cardAlike = FilesTestScope::host(card) + "2";
    const QString flashAlike = FilesTestScope::host(flash) + "-old";
    for (const QString &alike : {cardAlike, flashAlike}) {
        ASSERT_TRUE(QDir().mkpath(alike));
        RecordsTestRoot::write(alike + "/x.txt", "outside");
    }
    FilesTestScope::link(cardAlike, card + "/alike");
    FilesTestScope::link(flashAlike, flash + "/alike");

    // Where the card's books folder may be pasted; onStorage: the folder
    // itself is one things may go into.
    const struct {
        QString into;
        bool taken;
        bool onStorage;
    } folders[] = {
        {card + "/books2", true, true},      {card + "/books.old", true, true},
        {flash + "/books2", true, true},     {card + "/books", false, true},
        {card + "/books/deep", false, true}, {card + "/alike", false, false},
        {flash + "/alike", false, false},
    };
    for (const auto &c : folders) {
        SCOPED_TRACE(c.into.toStdString());
        scope.calls.clear();
        EXPECT_EQ(c.taken, fileManage.pasteCopyFile(card + "/books", c.into));
        EXPECT_EQ(c.onStorage, !FileManage::confinedFolder(c.into).isEmpty());
        if (c.taken) {
            EXPECT_EQ("alpha", FilesTestScope::read(c.into + "/books/a.txt"));
            EXPECT_TRUE(scope.calls.isEmpty()) << scope.calls.join("; ").toStdString();
            ASSERT_TRUE(fileManage.deleteEntry(c.into + "/books"));
        } else {
            EXPECT_EQ(1, scope.calls.size());
            EXPECT_FALSE(FilesTestScope::exists(c.into + "/books"));
        }
    }
    // A move into a sibling goes there whole.
    ASSERT_TRUE(fileManage.pasteMoveFile(card + "/books", card + "/books2"));
    EXPECT_EQ("beta", FilesTestScope::read(card + "/books2/books/deep/b.txt"));
    EXPECT_FALSE(FilesTestScope::exists(card + "/books"));

    // What lies in a look-alike is neither copied, moved nor deleted.
    for (const QString &source : {card + "/alike/x.txt", flash + "/alike/x.txt"}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_FALSE(fileManage.pasteCopyFile(source, card + "/books.old"));
        EXPECT_FALSE(fileManage.pasteMoveFile(source, card + "/books.old"));
        EXPECT_FALSE(fileManage.deleteEntry(source));
        EXPECT_FALSE(FilesTestScope::exists(card + "/books.old/x.txt"));
    }
    EXPECT_EQ("outside", RecordsTestRoot::read(cardAlike + "/x.txt"));
    EXPECT_EQ("outside", RecordsTestRoot::read(flashAlike + "/x.txt"));
    EXPECT_FALSE(QFileInfo::exists(cardAlike + "/books"));
    EXPECT_FALSE(QFileInfo::exists(flashAlike + "/books"));
}

TEST(FileManageTest, DeletesLinksAsLinksAndFoldersWithEverythingInThem) {
    FilesTestScope scope;
    fileManageTestTree();
    const QString card = FilesTestScope::card();
    FilesTestScope::link(RecordsTestRoot::etc(), card + "/books/deep/etc");
    FilesTestScope::link(RecordsTestRoot::etc(), card + "/outside");

    EXPECT_TRUE(fileManage.deleteEntry(card + "/outside"));
    EXPECT_FALSE(FilesTestScope::exists(card + "/outside"));
    EXPECT_TRUE(fileManage.deleteEntry(card + "/books"));
    EXPECT_FALSE(FilesTestScope::exists(card + "/books"));
    EXPECT_TRUE(QFileInfo::exists(FilesTestScope::host(card)));
    EXPECT_EQ("settings", RecordsTestRoot::read(RecordsTestRoot::etc("/systeminfo")));
    EXPECT_FALSE(fileManage.deleteEntry(card + "/books"));
}

TEST(FileManageTest, MakesFoldersWithPlainNamesOnly) {
    FilesTestScope scope;
    const QString flash = FilesTestScope::flash();
    EXPECT_TRUE(fileManage.makeFolder(flash, QStringLiteral("Novels")));
    EXPECT_TRUE(QFileInfo(FilesTestScope::host(flash + "/Novels")).isDir());
    EXPECT_TRUE(fileManage.makeFolder(flash + "/Novels", QStringLiteral("Старые")));
    EXPECT_TRUE(QFileInfo(FilesTestScope::host(flash + "/Novels/Старые")).isDir());
    for (const char *name : {"Novels", "", ".", "..", "a/b", "../up"}) {
        EXPECT_FALSE(fileManage.makeFolder(flash, QString::fromUtf8(name))) << name;
    }
    EXPECT_FALSE(fileManage.makeFolder(flash + "/missing", QStringLiteral("x")));
}

TEST(FileManageTest, MarkedSizeCountsFoldersAndPassesFourGigabytes) {
    FilesTestScope scope;
    fileManageTestTree();
    const QString card = FilesTestScope::card();
    // A sparse file of five gigabytes takes no room.
    const QString big = card + "/film.avi";
    FilesTestScope::write(big, "");
    ASSERT_EQ(0,
              truncate(QFile::encodeName(FilesTestScope::host(big)).constData(), off_t(5) << 30));
    ASSERT_EQ(int64_t(5) << 30, QFileInfo(FilesTestScope::host(big)).size());

    fileManage.toggleMark(card + "/books");
    const int64_t linkSize =
        QFileInfo(FilesTestScope::host(card + "/books/settings")).symLinkTarget().size();
    EXPECT_EQ(5 + 4 + linkSize, fileManage.CopyFileSize);
    fileManage.toggleMark(big);
    EXPECT_EQ((int64_t(5) << 30) + 9 + linkSize, fileManage.CopyFileSize);
    EXPECT_TRUE(fileManage.isMarked(big));
    fileManage.toggleMark(card + "/books");
    EXPECT_EQ(int64_t(5) << 30, fileManage.CopyFileSize);
    EXPECT_EQ(QStringList{big}, fileManage.markedPaths());
    fileManage.clearMarks();
    EXPECT_EQ(0, fileManage.CopyFileSize);
}

TEST(FileManageTest, FreeSpaceIsWhatDfShowsForTheSameMount) {
    FilesTestScope scope;
    for (const int storage : {0, 1}) {
        const QString folder =
            FilesTestScope::host(storage == 0 ? FilesTestScope::card() : FilesTestScope::flash());
        EXPECT_TRUE(agreesWithDf(folder, [storage] {
            return qint64(FileManage::getFreeSpaceKB(storage));
        })) << storage;
    }
    EXPECT_EQ(0u, FileManage::getFreeSpaceKB(2));
}

TEST(FileManageTest, PasteOfMarkedEntriesThroughTheMenu) {
    FilesTestScope scope;
    fileManageTestTree();
    const QString card = FilesTestScope::card();
    const QString flash = FilesTestScope::flash();
    FilePaste &paste = fileManage.filePaste();

    fileManage.toggleMark(flash + "/left.txt");
    paste.copy();
    EXPECT_TRUE(fileManage.markedPaths().isEmpty());
    fileManage.toggleMark(card + "/books/a.txt");
    fileManage.toggleMark(card + "/books/deep");
    EXPECT_EQ(FilePaste::Pasted, paste.paste(flash));
    EXPECT_EQ("alpha", FilesTestScope::read(flash + "/a.txt"));
    EXPECT_EQ("beta", FilesTestScope::read(flash + "/deep/b.txt"));
    EXPECT_EQ(QStringList{"message 19"}, scope.calls);
    // The file index was built again from the storages.
    EXPECT_TRUE(RecordsTestRoot::read(RecordsTestRoot::etc("/fileopeninfo")).contains("deep"));

    // A song playing is stopped first; a paused one is left alone.
    int closed = 0;
    fileScreenHooks().closeMusicPlayer = [&closed] { ++closed; };
    for (const int state : {2, 1}) {
        playing = state;
        paste.copy();
        fileManage.toggleMark(card + "/books/a.txt");
        EXPECT_EQ(FilePaste::Pasted, paste.paste(card + "/books/deep"));
        EXPECT_EQ(state == 1 ? 1 : 0, closed) << state;
        EXPECT_EQ(state == 1 ? 0 : state, playing) << state;
        ASSERT_TRUE(fileManage.deleteEntry(card + "/books/deep/a.txt"));
    }
    playing = 0;

    // A cut of a folder pasted into a folder below it moves nothing.
    scope.calls.clear();
    paste.cut();
    fileManage.toggleMark(card + "/books");
    EXPECT_EQ(FilePaste::Pasted, paste.paste(card + "/books/deep"));
    EXPECT_EQ("beta", FilesTestScope::read(card + "/books/deep/b.txt"));
    EXPECT_FALSE(FilesTestScope::exists(card + "/books/deep/books"));
    // Nothing left to paste.
    scope.calls.clear();
    EXPECT_EQ(FilePaste::NothingToPaste, paste.paste(flash));
    EXPECT_EQ(QStringList{"message 46 Warning:No Cut Or Copy File Before!"}, scope.calls);
}
