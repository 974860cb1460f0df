#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
// KB mounted for them alone, which they fill to its last byte. Where the
// system gives a test no medium of its own, the same cases run the save in a
// child process whose writes to files the kernel refuses (a seccomp filter)
// with the error of a full card, of a full quota, or of a failing card: so
// the cases run on every machine.
namespace {

// How a save's writes are refused.
struct FullMediumRefusal {
    const char *what;
    int error;    // 0: the medium itself is full
    bool noSpace; // what the program must be told
};

// Makes every later write of this process to a file (a descriptor above
// standard error) fail with the error, as the kernel answers on a full
// medium; reading and everything else go on. False when the system takes
// no such filter.
bool fullMediumRefuseWrites(int error) {
    std::vector<sock_filter> filter;
#if defined(__x86_64__)
    const unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const unsigned arch = AUDIT_ARCH_AARCH64;
#else
    const unsigned arch = 0;
#endif
    if (arch != 0) {
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    }
    const std::vector<long> writes = {
        SYS_write,     SYS_writev,    SYS_pwrite64, SYS_pwritev,         SYS_fsync,
        SYS_fdatasync, SYS_fallocate, SYS_sendfile, SYS_copy_file_range,
    };
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (std::size_t i = 0; i < writes.size(); ++i) {
        // On a match, on to the descriptor test after the last comparison.
        const auto toTest = static_cast<unsigned char>(writes.size() - i);
        filter.push_back(
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(writes[i]), toTest, 0));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    // The descriptor: the low word of the first argument.
    const unsigned lowWord = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0;
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + lowWord));
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 3, 1, 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(
        BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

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
        if (medium != nullptr && *medium != '\0') {
            top = QString::fromLocal8Bit(medium) + QStringLiteral("/root");
            refusals = {{"a full medium", 0, true}};
        } else {
            scratch.reset(new QTemporaryDir());
            ASSERT_TRUE(scratch->isValid());
            top = scratch->path() + QStringLiteral("/root");
            refusals = {{"no space", ENOSPC, true},
                        {"quota exceeded", EDQUOT, true},
                        {"input/output error", EIO, false}};
        }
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

    // The save with its writes refused: 0 when no byte of the files below
    // the top changed (before: what they held), the program was told and
    // told whether the medium was full; else the bits of what went wrong:
    // 1 files changed, 2 nothing told, 4 the wrong reason told, 8 the
    // writes could not be refused.
    int refusedSave(const FullMediumRefusal &refusal, const std::function<void()> &save,
                    const std::map<QString, QByteArray> &before) {
        const auto check = [&]() {
            return (fullMediumFiles(top) == before ? 0 : 1) | (failures.isEmpty() ? 2 : 0) |
                   (noSpaceTold == refusal.noSpace ? 0 : 4);
        };
        failures.clear();
        noSpaceTold = false;
        if (refusal.error == 0) {
            fill();
            save();
            QFile::remove(filler());
            return check();
        }
        const pid_t child = fork();
        if (child == 0) {
            if (!fullMediumRefuseWrites(refusal.error)) {
                _exit(8);
            }
            save();
            _exit(check());
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            return 8;
        }
        return WEXITSTATUS(status);
    }

    QString top;
    std::unique_ptr<QTemporaryDir> scratch;
    std::vector<FullMediumRefusal> refusals;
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
        for (const FullMediumRefusal &refusal : refusals) {
            SCOPED_TRACE(std::string(c.name) + ", " + refusal.what);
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

            // Not a byte of any record changed, nothing was left beside
            // them, and the program was told why.
            EXPECT_EQ(refusedSave(refusal, c.save, before), 0)
                << "1 files changed, 2 nothing told, 4 the wrong reason told, 8 the writes "
                   "could not be refused";

            // With room again the same save works.
            failures.clear();
            c.save();
            EXPECT_TRUE(failures.isEmpty());
            EXPECT_TRUE(RecordsTestRoot::read(c.file).contains(c.saved))
                << RecordsTestRoot::read(c.file).toStdString();
        }
    }
}
