#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "DeviceCommands.h"
#include "FileNameCodec.h"
#include "FileOpenInfoHandle.h"
#include "FileSystemFlush.h"
#include "InfoLines.h"
#include "RecentFileInfoHandle.h"
#include "RecordsTestRoot.h"

namespace {

// A storage whose flush lasts until the test lets it end, as one beside a
// busy writer does; each flush notes what the record files held when it
// began.
class InfoLinesSlowStorage : public DeviceCommands {
public:
    InfoLinesSlowStorage() { DeviceCommands::setInstance(this); }
    ~InfoLinesSlowStorage() override {
        letFlushesEnd();
        FileSystemFlush::waitIdle(10000);
        DeviceCommands::setInstance(nullptr);
    }
    int run(const std::string &, const std::vector<std::string> &) override { return 0; }
    void syncFileSystems() override {
        std::unique_lock<std::mutex> lock(mutex);
        seen << QString::fromUtf8(RecordsTestRoot::read(RecordsTestRoot::etc("/recentfileinfo")))
             << QString::fromUtf8(RecordsTestRoot::read(RecordsTestRoot::etc("/fileopeninfo")));
        ended.wait(lock, [this] { return open; });
    }
    bool installCopy(const std::string &source, const std::string &target) override {
        return copyAtomically(source, target);
    }
    void letFlushesEnd() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        ended.notify_all();
    }
    QStringList flushedContents() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool open = false;
    QStringList seen;
};

} // namespace

// The records a book's opening and closing change (the recent list, the
// file index's opened mark) are in place as soon as the call returns, while
// the storage's flush has not ended, and a flush that began after the
// rename makes them durable: the caller never waits for the storage.
TEST(InfoLinesTest, RecordsOfAnOpenAndACloseWaitForNoFlushAndAreFlushedAfter) {
    RecordsTestRoot root;
    InfoLinesSlowStorage storage;
    FileOpenInfoCategory categories[FileOpenInfoCategoryCount];
    std::copy(fileOpenInfoCategories, fileOpenInfoCategories + FileOpenInfoCategoryCount,
              categories);
    FileOpenInfoHandle index;
    index.writeDefaultFileOpenInfo(categories);
    const FileInfoRecord book{QStringLiteral("novel.txt"), RecordsTestRoot::card("/books"),
                              QStringLiteral("unknown"), QStringLiteral("0")};
    index.addFileOpenInfoEntry(book, QStringLiteral("Books:"));
    RecentFileInfoHandle().addRecentFileRecord(book);
    index.updateFileOpenInfoField(book, QStringLiteral("1"), 3);
    const QString recent = QString::fromUtf8(RecordsTestRoot::read(root.etc("/recentfileinfo")));
    const QString opened = QString::fromUtf8(RecordsTestRoot::read(root.etc("/fileopeninfo")));
    EXPECT_TRUE(recent.contains(QStringLiteral("novel.txt")));
    EXPECT_TRUE(opened.contains(QStringLiteral("novel.txt\n1\n"))) << opened.toStdString();
    // Still flushing: nothing waited for it.
    EXPECT_FALSE(FileSystemFlush::waitIdle(50));
    storage.letFlushesEnd();
    EXPECT_TRUE(FileSystemFlush::waitIdle(10000));
    const QStringList flushed = storage.flushedContents();
    ASSERT_GE(flushed.size(), 2);
    EXPECT_EQ(recent, flushed.at(flushed.size() - 2));
    EXPECT_EQ(opened, flushed.at(flushed.size() - 1));
}

// A writer killed anywhere in a replacement of a large record file (the
// kill lands in the write, before or after the rename) leaves the old file
// or the new one, whole: the replacement waits for no flush, and the
// rename alone decides which.
TEST(InfoLinesTest, KilledWritesLeaveTheOldFileOrTheNew) {
    RecordsTestRoot root;
    const QString path = root.etc("/fileopeninfo");
    QString first;
    QString second;
    for (int i = 0; i < 20000; ++i) {
        InfoLines::append(first, QStringLiteral("books/book %1.txt").arg(i));
        InfoLines::append(second, QStringLiteral("other/title %1.fb2").arg(i));
    }
    ASSERT_TRUE(InfoLines::writeText(path, first));
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                InfoLines::writeText(path, i % 2 == 0 ? second : first);
            }
        }
        usleep(static_cast<useconds_t>(3000 + round * 2500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const QString now = QString::fromUtf8(RecordsTestRoot::read(path));
        ASSERT_TRUE(now == first || now == second) << round << ": " << now.size() << " characters";
    }
}

// Lines that are no plain line (line ends, a NUL, the escape mark, bytes
// that are no UTF-8) come back as they were written, each as one line of
// the file; every other line is stored as it stands.
TEST(InfoLinesTest, EveryLineReadsBackAsWritten) {
    RecordsTestRoot root;
    const QString path = RecordsTestRoot::etc("/lines");
    const QStringList lines = {
        QStringLiteral("/books/shelf"),
        QStringLiteral("line\nfeed.txt"),
        QStringLiteral("\n"),
        QStringLiteral("ends in a return\r"),
        QStringLiteral("back\\slash\\n"),
        QStringLiteral("\x1b"
                       "escape first"),
        QString(QStringLiteral("nul")) + QChar(0) + QStringLiteral("inside"),
        FileNameCodec::fromBytes("caf\xE9\\n.txt"),
        QString(),
        QStringLiteral("End"),
    };
    ASSERT_TRUE(InfoLines::writeText(path, InfoLines::joined(lines)));
    InfoLines file(path);
    EXPECT_EQ(lines, file.lines());
    const QList<QByteArray> stored = RecordsTestRoot::read(path).split('\n');
    ASSERT_EQ(lines.size() + 1, stored.size());
    EXPECT_EQ("/books/shelf", stored.at(0));
    EXPECT_EQ("\x1bline\\nfeed.txt", stored.at(1));
    EXPECT_EQ("back\\slash\\n", stored.at(4));
    EXPECT_EQ("caf\xE9\\n.txt", stored.at(7));
    EXPECT_EQ("End", stored.at(9));
}

// A file written before (CRLF line ends, a byte order mark, no escapes)
// reads as it always did.
TEST(InfoLinesTest, OlderFilesReadAsBefore) {
    RecordsTestRoot root;
    const QString path = RecordsTestRoot::etc("/old");
    RecordsTestRoot::write(path, "\xEF\xBB\xBF"
                                 "Books:\r\n/books\r\nback\\n.txt\r\n\r\nEndBooks:\n");
    InfoLines file(path);
    EXPECT_EQ((QStringList{"Books:", "/books", "back\\n.txt", "", "EndBooks:"}), file.lines());
}

// A line longer than a record keeps is cut at a whole character, however
// the bound falls in it: a character of two, three or four bytes that the
// bound would split goes whole, one that ends at the bound stays, and no
// broken byte is left at the line's end.
TEST(InfoLinesTest, ALongLineIsCutAtAWholeCharacter) {
    RecordsTestRoot root;
    const QString path = RecordsTestRoot::etc("/long");
    const std::size_t bound = InfoLines::MaxLineBytes;
    for (const std::string character : {"\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"}) {
        for (std::size_t before = bound - character.size(); before < bound; ++before) {
            SCOPED_TRACE(testing::Message()
                         << character.size() << "-byte character after " << before << " bytes");
            const std::string line = std::string(before, 'a') + character + "tail";
            RecordsTestRoot::write(path, QByteArray::fromStdString(line + "\nnext\n"));
            InfoLines file(path);
            ASSERT_EQ(2, file.lines().size());
            const std::string kept = FileNameCodec::toBytes(file.lines().at(0));
            const bool fits = before + character.size() <= bound;
            EXPECT_EQ(fits ? std::string(before, 'a') + character : std::string(before, 'a'), kept);
            EXPECT_EQ("next", FileNameCodec::toBytes(file.lines().at(1)));
        }
    }
}
