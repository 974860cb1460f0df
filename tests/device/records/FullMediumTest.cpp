#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

#include "BookMarkInfoHandle.h"
#include "DeviceCommands.h"
#include "FavouriteFileInfoHandle.h"
#include "FileOpenInfoHandle.h"
#include "InfoLines.h"
#include "RecentFileInfoHandle.h"
#include "RecordPaths.h"
#include "RecordsTestRoot.h"
#include "SystemStatusInfoHandle.h"

// The record writers on a medium that is really full: full-medium.sh runs
// these cases with QUILLO_FULL_MEDIUM naming an empty tmpfs of a few hundred
// KB mounted for them alone; without it they are skipped.
namespace {

class FullMediumCommands : public DeviceCommands {
public:
    int run(const std::string &, const std::vector<std::string> &) override { return 0; }
    void syncFileSystems() override {}
    bool installCopy(const std::string &source, const std::string &target) override {
        return copyAtomically(source, target);
    }
};

// Every file below the folder with its bytes.
std::map<QString, QByteArray> fullMediumFiles(const QString &folder) {
    std::map<QString, QByteArray> files;
    QDir dir(folder);
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir()) {
            for (const auto &inner : fullMediumFiles(info.filePath())) {
                files.insert(inner);
            }
        } else {
            files[info.filePath()] = RecordsTestRoot::read(info.filePath());
        }
    }
    return files;
}

class FullMediumTest : public testing::Test {
protected:
    void SetUp() override {
        const char *medium = std::getenv("QUILLO_FULL_MEDIUM");
        if (medium == nullptr || *medium == '\0') {
            GTEST_SKIP() << "needs a small medium of its own (full-medium.sh)";
        }
        top = QString::fromLocal8Bit(medium) + QStringLiteral("/root");
        saved = DeviceRoot::root();
        DeviceRoot::setRoot(top.toStdString());
        for (const std::string &folder :
             {DeviceRoot::dataEtc(), DeviceRoot::sdCard(), DeviceRoot::temporary()}) {
            QDir().mkpath(QString::fromStdString(folder));
        }
        QDir().mkpath(books());
        DeviceCommands::setInstance(&commands);
        savedBookmarks = fileOpenInfoCategories[BookmarksCategoryIndex];
        InfoLines::hooks.writeFailed = [this](const QString &path, bool noSpace) {
            failures << path;
            noSpaceTold = noSpaceTold || noSpace;
        };
    }
    void TearDown() override {
        if (top.isEmpty()) {
            return;
        }
        InfoLines::hooks.writeFailed = nullptr;
        fileOpenInfoCategories[BookmarksCategoryIndex] = savedBookmarks;
        DeviceCommands::setInstance(nullptr);
        DeviceRoot::setRoot(saved);
        QDir(top).removeRecursively();
    }

    QString books() const { return QString::fromStdString(DeviceRoot::sdCard()) + "/books"; }
    QString filler() const { return top + QStringLiteral("/filler"); }

    // Writes the filler until the medium refuses another byte.
    void fill() {
        const int fd = ::open(QFile::encodeName(filler()).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray chunk(4096, 'f');
        int error = 0;
        for (size_t size = 4096; size > 0; size /= 2) {
            while (::write(fd, chunk.constData(), size) == ssize_t(size)) {
            }
            error = errno;
        }
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
    }

    QString top;
    std::string saved;
    FullMediumCommands commands;
    FileOpenInfoCategory savedBookmarks;
    QStringList failures;
    bool noSpaceTold = false;
};

} // namespace

TEST_F(FullMediumTest, AFullMediumLeavesEveryRecordWholeAndTheNextSaveWorks) {
    const QString factory = QStringLiteral(QUILLO_SOURCE_DIR) + QStringLiteral("/data") +
                            QStringLiteral("/records/factory/etc/");
    SystemStatusInfoHandle settings;
    FileOpenInfoHandle index;
    BookMarkInfoHandle bookmarks;
    RecentFileInfoHandle recent;
    FavouriteFileInfoHandle favourites;
    const FileInfoRecord book{QStringLiteral("new.txt"), books(), books(), QStringLiteral("0")};
    const struct {
        const char *name;
        QString file;               // the record the save writes
        std::function<void()> save; // a change and its save
        QByteArray saved;           // what the file holds once the save worked
    } cases[] = {
        {"settings", RecordPaths::systemInfo(),
         [&settings] {
             SystemStatusInfo info;
             settings.ReadSystemStatusInfo(info);
             info.DeviceName = QStringLiteral("Renamed");
             settings.writeSystemInfo(info);
         },
         "\nRenamed\n"},
        {"bookmark", books() + "/novel.1.bmk",
         [&bookmarks, this] {
             FileInfoRecord entry;
             bookmarks.writeBookMarkFile(entry,
                                         BookMarkInfo{books(), QStringLiteral("novel.txt"),
                                                      QStringLiteral("12"), QStringLiteral("2"),
                                                      QStringLiteral("1"), QStringLiteral("text")});
         },
         "novel.txt\n12\n"},
        {"file index", RecordPaths::fileOpenInfo(),
         [&index, &book] { index.addFileOpenInfoEntry(book, QStringLiteral("Books:")); },
         "new.txt"},
        {"recent books", RecordPaths::recentFileInfo(),
         [&recent, &book] { recent.addRecentFileRecord(book); }, "new.txt"},
        {"favourites", RecordPaths::favouritesFileInfo(),
         [&favourites, &book] { favourites.addFavouriteFile(book); }, "new.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(filler());
        QDir(QString::fromStdString(DeviceRoot::dataEtc())).removeRecursively();
        QDir(books()).removeRecursively();
        QDir().mkpath(QString::fromStdString(DeviceRoot::dataEtc()));
        QDir().mkpath(books());
        ASSERT_TRUE(QFile::copy(factory + "systeminfo", RecordPaths::systemInfo()));
        index.writeDefaultFileOpenInfo(fileOpenInfoCategories);
        fileOpenInfoCategories[BookmarksCategoryIndex].count = 0;
        RecordsTestRoot::write(RecordPaths::bookmarksInfo(), "");
        RecordsTestRoot::writeLines(RecordPaths::recentFileInfo(),
                                    {books(), "old.txt", "unknown", "", ""});
        RecordsTestRoot::writeLines(RecordPaths::favouritesFileInfo(),
                                    {books(), "old.txt", books(), ""});
        RecordsTestRoot::write(books() + "/novel.txt", "a book");
        const auto before = fullMediumFiles(top);

        fill();
        failures.clear();
        noSpaceTold = false;
        c.save();
        QFile::remove(filler());
        // Not a byte of any record changed, nothing was left beside them,
        // and the program was told why.
        EXPECT_TRUE(fullMediumFiles(top) == before);
        EXPECT_FALSE(failures.isEmpty());
        EXPECT_TRUE(noSpaceTold);

        // With room again the same save works.
        failures.clear();
        c.save();
        EXPECT_TRUE(failures.isEmpty());
        EXPECT_TRUE(RecordsTestRoot::read(c.file).contains(c.saved))
            << RecordsTestRoot::read(c.file).toStdString();
    }
}
