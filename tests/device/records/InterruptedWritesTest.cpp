/*
 * Plants leftovers of unfinished writes in a test root, runs the start-up clean-up over them, and
 * checks which names are gone. One case covers a fixed table of names, plus a folder, a link and
 * the link's target; the other kills a real settings writer again and again and cleans up after
 * each kill. Both work on the record paths under the test root, so the root has to exist before a
 * path is taken from it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "InterruptedWrites.h"
#include "NetworkPaths.h"
#include "RecordPaths.h"
#include "RecordsTestRoot.h"
#include "SystemStatusInfoHandle.h"

TEST(InterruptedWrites, StartUpRemovesWhatAKilledSaveOrDownloadLeft) {
    RecordsTestRoot root;
    const QString downloads = root.card("/QuilloDownload");
    const QString vendor = QString::fromStdString(NetworkPaths::vendorFolder());
    QDir().mkpath(downloads);
    QDir().mkpath(vendor);
    const QString wpa = QString::fromStdString(NetworkPaths::wpaPskConfig());
    // A record's temporary is its full name, a dot and exactly six letters or digits: ".a1B2c" has
    // five, ".a1B2c34" seven and ".a1-2c3" a hyphen, so those stay. A download's temporary ends in
    // lower-case ".temp" with a name before it, and counts in the download folder only.
    const struct {
        QString path;
        bool removed;
    } cases[] = {
        {RecordPaths::systemInfo() + ".a1B2c3", true},
        {RecordPaths::fileOpenInfo() + ".XXXXXX", true},
        {RecordPaths::bookmarksInfo() + ".Zz0099", true},
        {wpa + ".q7R8s9", true},
        {downloads + "/big.txt.temp", true},
        {downloads + "/.hidden.pdf.temp", true},
        // Not of those forms, or not beside a file the program writes.
        {RecordPaths::systemInfo(), false},
        {RecordPaths::systemInfo() + ".a1B2c", false},
        {RecordPaths::systemInfo() + ".a1B2c34", false},
        {RecordPaths::systemInfo() + ".a1-2c3", false},
        {RecordPaths::systemInfo() + ".bak", false},
        {root.etc("/notes.a1B2c3"), false},
        {root.etc("/big.txt.temp"), false},
        {downloads + "/.temp", false},
        {downloads + "/big.txt.TEMP", false},
        {downloads + "/big.temp.txt", false},
        {root.card("/big.txt.temp"), false},
        {root.card("/books/novel.txt.a1B2c3"), false},
    };
    for (const auto &c : cases) {
        RecordsTestRoot::write(c.path, "x");
    }
    // A folder or a link of such a name is not the program's temporary.
    QDir().mkpath(RecordPaths::recentFileInfo() + ".dir000");
    const QString outside = root.card("/outside.txt");
    RecordsTestRoot::write(outside, "keep");
    ASSERT_TRUE(QFile::link(outside, downloads + "/link.temp"));

    // The result counts deleted files: six rows are marked true, and neither the folder nor the
    // link adds to it.
    EXPECT_EQ(6, InterruptedWrites::removeAll({downloads, root.flash("/QuilloDownload")}));
    for (const auto &c : cases) {
        EXPECT_EQ(!c.removed, QFileInfo::exists(c.path)) << c.path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(RecordPaths::recentFileInfo() + ".dir000").isDir());
    EXPECT_TRUE(QFileInfo(downloads + "/link.temp").isSymLink());
    // The target still holds its text, so the pass did not reach through the link.
    EXPECT_EQ(QByteArray("keep"), RecordsTestRoot::read(outside));
}

TEST(InterruptedWrites, ASaveKilledMidwayLeavesOnlyWhatStartUpRemoves) {
    // A writer killed at a random moment leaves the old settings or the new
    // and at most its temporary; after the start-up pass, only the settings.
    RecordsTestRoot root;
    // Three lines a record, 3000 records: the file is large so that a save takes long enough for a
    // kill to land inside it.
    QStringList lines;
    for (int i = 0; i < 3000; ++i) {
        lines << QStringLiteral("Key%1").arg(i) << QStringLiteral("value") << QString();
    }
    lines << "DeviceName"
          << "old" << QString();
    RecordsTestRoot::writeLines(RecordPaths::systemInfo(), lines);
    int leftovers = 0;
    for (int round = 0; round < 20; ++round) {
        // The delay grows from 2000 to 19100 microseconds, so the kills fall at different points
        // of the writer's work.
        killDeviceNameWriterAfter(static_cast<useconds_t>(2000 + round * 900), QStringLiteral("0"),
                                  QStringLiteral("1"));
        // With no download folder given, the pass still looks beside the record files.
        leftovers += InterruptedWrites::removeAll({});
        // Comparing the whole listing catches both a temporary left behind and a settings file
        // that was lost.
        EXPECT_EQ(QStringList{"systeminfo"}, QDir(root.etc()).entryList(QDir::Files));
    }
    // Some kill hit a write in progress (reported, not required).
    std::printf("interrupted writes removed: %d\n", leftovers);
}
