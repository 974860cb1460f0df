#include "StorePackage.h"
#include "CategoryDatabaseQueue.h"
#include "DeviceRoot.h"
#include "FileSystemFlush.h"
#include "ScratchDeviceRoot.h"
#include "SimulatedBoard.h"
#include "StorePackageGlobals.h"
#include "StorePackageTestData.h"
#include "StorePageJson.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The store's package reader checks the free space of the card, which the
// simulated board logs under the device: the store's tests run on a device
// root of their own, kept until the storage flushes they asked for have
// ended.
const testing::Environment *const storeTestScratchRoot =
    testing::AddGlobalTestEnvironment(new ScratchDeviceRoot("quillo-store-root-", [] {
        CategoryDatabaseQueue::waitIdle(60000);
        FileSystemFlush::waitIdle(60000);
    }));

QByteArray storePackageTestFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool storePackageTestWrite(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(StorePackageTest, IndexesOnceAndDeliversPagesAndPictures) {
    namespace D = StorePackageTestData;
    QTemporaryDir root;
    StorePackage package(root.path());
    ASSERT_EQ(package.open(D::path("package.vqk")), 1)
        << package.messages().join('\n').toStdString();
    ASSERT_EQ(package.entries().size(), 3u);
    const QByteArray base = QFile::encodeName(root.path());
    EXPECT_EQ(package.entries()[0].path, base + "/vq_book/home.json");
    EXPECT_EQ(package.entries()[2].path, base + "/vq_book/pic.png");
    // Only the cover lands on disk, with the usual mode.
    EXPECT_EQ(storePackageTestFile(package.coverPath()), D::cover());
    EXPECT_EQ(QFile::permissions(package.coverPath()) & QFileDevice::WriteOther, 0);
    EXPECT_EQ(QDir(root.path() + "/vq_book").entryList(QDir::Files),
              QStringList{"quillocover.bmp"});

    ASSERT_TRUE(package.fetch(base + "/vq_book/home.json"));
    EXPECT_EQ(package.text(), D::read("home.json"));
    EXPECT_TRUE(package.image().isEmpty());
    ASSERT_TRUE(package.fetch(base + "/vq_book/pic.png"));
    EXPECT_EQ(package.image(), D::picture());
    EXPECT_TRUE(package.text().isEmpty());
    // A prefix finds the member; without its extension it comes as text,
    // each block cut at its first zero byte.
    ASSERT_TRUE(package.fetch(base + "/vq_book/pic"));
    EXPECT_TRUE(package.image().isEmpty());
    EXPECT_FALSE(package.text().isEmpty());
    EXPECT_FALSE(package.text().contains('\0'));
    EXPECT_FALSE(package.fetch(base + "/vq_book/none.json"));
    EXPECT_EQ(package.entries().size(), 3u);
}

TEST(StorePackageTest, KeepsAnExistingCoverAndNeverFollowsALink) {
    namespace D = StorePackageTestData;
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.path() + "/vq_book"));
    StorePackage package(root.path());
    // A cover left by an earlier package stays; the walk goes on.
    ASSERT_TRUE(storePackageTestWrite(package.coverPath(), "old cover"));
    ASSERT_EQ(package.open(D::path("package.vqk")), 1);
    EXPECT_TRUE(package.messages().contains("already exists; not overwritten"));
    EXPECT_EQ(storePackageTestFile(package.coverPath()), "old cover");
    EXPECT_TRUE(package.fetch(QFile::encodeName(root.path()) + "/vq_book/pic.png"));

    // A link in the cover's place is not written through.
    ASSERT_TRUE(QFile::remove(package.coverPath()));
    const QString outside = root.path() + "/outside";
    ASSERT_TRUE(storePackageTestWrite(outside, "keep"));
    ASSERT_TRUE(QFile::link(outside, package.coverPath()));
    EXPECT_EQ(package.open(D::path("package.vqk")), 1);
    EXPECT_EQ(storePackageTestFile(outside), "keep");
}

TEST(StorePackageTest, FailsDamagedOrMissingPackages) {
    namespace D = StorePackageTestData;
    QTemporaryDir root;
    StorePackage package(root.path());
    EXPECT_EQ(package.open(root.path() + "/missing.vqk"), -1);
    EXPECT_TRUE(package.isOpen());
    EXPECT_TRUE(package.entries().empty());
    // A pipe named as the package, as a card's script could leave one, is
    // refused at once rather than waited on.
    // Should the open wait, a writer comes and goes after 4 seconds, which
    // ends the wait and the read after it: the test then fails, not hangs.
    {
        const std::string pipe = QFile::encodeName(root.path() + "/pipe.vqk").toStdString();
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        std::atomic<bool> opened{false};
        std::atomic<bool> waited{false};
        std::thread writer([&] {
            for (int tenth = 0; tenth < 40 && !opened; ++tenth) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            const int fd = opened ? -1 : ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            waited = fd >= 0;
            if (fd >= 0) {
                ::close(fd);
            }
        });
        EXPECT_NE(package.open(root.path() + "/pipe.vqk"), 1);
        opened = true;
        writer.join();
        EXPECT_FALSE(waited) << "the package open waited on a pipe";
        EXPECT_TRUE(package.entries().empty());
    }

    const QByteArray full = D::read("package.vqk");
    const struct {
        const char *label;
        QByteArray bytes;
    } cases[] = {
        {"not lzop", "plain text, no package"},
        {"cut", full.left(full.size() - 100)},
        {"unnamed second member",
         D::member(D::Header(), D::storedBlock("{}")) + D::member(
                                                            [] {
                                                                D::Header h;
                                                                h.name = "../escape";
                                                                return h;
                                                            }(),
                                                            D::storedBlock("x"))},
    };
    for (const auto &c : cases) {
        const QString path = root.path() + "/damaged.vqk";
        ASSERT_TRUE(storePackageTestWrite(path, c.bytes));
        QFile::remove(package.coverPath());
        EXPECT_EQ(package.open(path), 0) << c.label;
        EXPECT_TRUE(package.entries().empty()) << c.label;
        EXPECT_FALSE(package.messages().isEmpty()) << c.label;
        // Nothing but the package folder and its cover appear.
        EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{"damaged.vqk", "vq_book"}))
            << c.label;
    }
}

TEST(StorePackageTest, RefusesPicturesOverTenBlocks) {
    namespace D = StorePackageTestData;
    QTemporaryDir root;
    const QByteArray block(0x40000, 'p');
    QByteArray ten;
    for (int i = 0; i < StorePackage::MaxImageBlocks; ++i) {
        ten += D::storedBlock(block);
    }
    D::Header tenHeader;
    tenHeader.name = "vq_book/ten.bmp";
    D::Header elevenHeader;
    elevenHeader.name = "vq_book/eleven.bmp";
    const QByteArray archive =
        D::member(tenHeader, ten) + D::member(elevenHeader, ten + D::storedBlock(block));
    const QString path = root.path() + "/big.vqk";
    ASSERT_TRUE(storePackageTestWrite(path, archive));
    StorePackage package(root.path());
    ASSERT_EQ(package.open(path), 1);
    const QByteArray base = QFile::encodeName(root.path());
    ASSERT_TRUE(package.fetch(base + "/vq_book/ten.bmp"));
    EXPECT_EQ(package.image().size(), StorePackage::MaxImageBlocks * 0x40000);
    EXPECT_FALSE(package.fetch(base + "/vq_book/eleven.bmp"));
}

// A page member larger than any store page is refused, with its message,
// instead of being held whole for the page parser.
TEST(StorePackageTest, RefusesPagesOverThePageSize) {
    namespace D = StorePackageTestData;
    QTemporaryDir root;
    const QByteArray block(0x40000, 'j');
    QByteArray largest;
    for (int i = 0; i < StorePageSizeLimit / 0x40000; ++i) {
        largest += D::storedBlock(block);
    }
    D::Header fits;
    fits.name = "vq_book/fits.json";
    D::Header over;
    over.name = "vq_book/over.json";
    const QByteArray archive =
        D::member(fits, largest) + D::member(over, largest + D::storedBlock("x"));
    const QString path = root.path() + "/pages.vqk";
    ASSERT_TRUE(storePackageTestWrite(path, archive));
    StorePackage package(root.path());
    ASSERT_EQ(package.open(path), 1);
    const QByteArray base = QFile::encodeName(root.path());
    ASSERT_TRUE(package.fetch(base + "/vq_book/fits.json"));
    EXPECT_EQ(package.text().size(), StorePageSizeLimit);
    EXPECT_FALSE(package.fetch(base + "/vq_book/over.json"));
    EXPECT_TRUE(package.messages().contains(QStringLiteral("page too large")));
}

TEST(StorePackageTest, RefusesACoverBeyondAPanelPictureWritingNothing) {
    namespace D = StorePackageTestData;
    // cover-bomb.vqk (make-cover-bomb.sh): 5 MB whose cover unpacks to
    // 1 GiB. It is refused before a byte of it is written.
    QTemporaryDir root;
    StorePackage bomb(root.path());
    EXPECT_EQ(bomb.open(D::path("cover-bomb.vqk")), 0);
    EXPECT_TRUE(bomb.messages().contains("cover too large"));
    EXPECT_EQ(QDir(root.path() + "/vq_book").entryList(QDir::Files), QStringList());

    // The bound is a picture of the panel in its widest form: fourteen full
    // blocks (3.5 MiB) are a cover, fifteen are not.
    const QByteArray block(0x40000, 'c');
    D::Header header;
    header.name = "vq_book/quillocover.bmp";
    for (const int blocks : {14, 15}) {
        SCOPED_TRACE(blocks);
        QByteArray data;
        for (int i = 0; i < blocks; ++i) {
            data += D::storedBlock(block);
        }
        const QString path = root.path() + "/cover.vqk";
        ASSERT_TRUE(storePackageTestWrite(path, D::member(header, data)));
        QFile::remove(root.path() + "/vq_book/quillocover.bmp");
        StorePackage package(root.path());
        const bool fits = qint64(blocks) * block.size() <= StorePackageCoverLimit;
        EXPECT_EQ(fits, blocks == 14);
        EXPECT_EQ(package.open(path), fits ? 1 : 0);
        EXPECT_EQ(QFileInfo(package.coverPath()).size(), fits ? qint64(blocks) * block.size() : 0);
    }
}

TEST(StorePackageTest, ACoverTheStorageHasNoRoomForIsRefused) {
    namespace D = StorePackageTestData;
    // The package folder on the flash, whose free space the simulated board
    // states.
    QTemporaryDir top;
    const std::string previous = DeviceRoot::root();
    DeviceRoot::setRoot(top.path().toStdString());
    const QString flash = QString::fromStdString(DeviceRoot::flash());
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(SimulatedBoard::stateFile(""))));
    const QString state = QString::fromStdString(SimulatedBoard::stateFile("free_flash"));
    for (const QByteArray &free : {QByteArray("599999"), QByteArray("600000")}) {
        SCOPED_TRACE(free.toStdString());
        ASSERT_TRUE(storePackageTestWrite(state, free));
        QDir(flash).removeRecursively();
        StorePackage package(flash);
        const bool room = free == "600000"; // the cover's 600,000 bytes
        EXPECT_EQ(package.open(D::path("package.vqk")), room ? 1 : 0);
        EXPECT_EQ(package.messages().contains("not enough space for the cover"), !room);
        EXPECT_EQ(QFileInfo::exists(package.coverPath()), room);
    }
    // A package refused after its cover was written takes the cover away.
    QDir(flash).removeRecursively();
    QByteArray archive = storePackageTestFile(D::path("package.vqk"));
    archive.chop(40); // the last member ends short
    const QString damaged = top.path() + "/damaged.vqk";
    ASSERT_TRUE(storePackageTestWrite(damaged, archive));
    StorePackage package(flash);
    EXPECT_EQ(package.open(damaged), 0);
    EXPECT_FALSE(QFileInfo::exists(package.coverPath()));
    DeviceRoot::setRoot(previous);
}
