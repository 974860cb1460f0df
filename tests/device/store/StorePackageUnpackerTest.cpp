#include "StorePackageUnpacker.h"
#include "ReadVQKInfoHandle.h"
#include "StorePackageGlobals.h"
#include "StorePackageTestData.h"
#include "StorePageJson.h"
#include "StoreTestServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class StorePackageUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        freeStorePackageBuffers();
        StorePageFolder = dir.path() + QStringLiteral("/flash/vq_book/");
    }
    void TearDown() override { freeStorePackageBuffers(); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(StorePackageUnpackerTest, OpensThePageThenDeliversMembers) {
    namespace D = StorePackageTestData;
    const QString package = D::path("package.vqk");
    const QString cover = StorePageFolder + QStringLiteral("quillocover.bmp");
    // After a call for the cover, the next call drops the cover on disk so
    // the package's own is written.
    EXPECT_EQ(StorePackageTestData::unpack(package, cover), 0);
    QFile stale(cover);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    ASSERT_EQ(StorePackageTestData::unpack(package, StorePageFolder + "home.json"), 1)
        << storePackageMessages().join('\n').toStdString();
    EXPECT_EQ(g_packageIndexReady, 1);
    EXPECT_EQ(g_packageMemberCount, 3);
    EXPECT_EQ(g_packageJsonText.toLatin1(), D::read("home.json"));
    QFile written(cover);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), D::cover());

    ASSERT_EQ(StorePackageTestData::unpack(package, StorePageFolder + "pic.png"), 1);
    EXPECT_EQ(g_packageImage, D::picture());
    EXPECT_EQ(g_packageImageSize, D::picture().size());
    EXPECT_EQ(g_packageMemberCount, 3);
    EXPECT_EQ(StorePackageTestData::unpack(package, StorePageFolder + "none.png"), 0);

    freeStorePackageBuffers();
    EXPECT_EQ(g_packageIndexReady, 0);
    EXPECT_EQ(g_packageMemberCount, 0);
    EXPECT_TRUE(g_packageJsonText.isNull());
}

TEST_F(StorePackageUnpackerTest, FailsWithoutEndingTheProgram) {
    EXPECT_EQ(StorePackageTestData::unpack(dir.path() + "/none.vqk", StorePageFolder + "home.json"),
              -1);
    EXPECT_EQ(g_packageIndexReady, 1);
    EXPECT_EQ(g_packageMemberCount, 0);
    freeStorePackageBuffers();
    // A package cut inside a block: lzop would end the process.
    const QByteArray full = StorePackageTestData::read("package.vqk");
    const QString cut = dir.path() + "/cut.vqk";
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(full.left(full.size() - 10));
    file.close();
    EXPECT_EQ(StorePackageTestData::unpack(cut, StorePageFolder + "home.json"), 0);
    EXPECT_TRUE(storePackageMessages().contains("unexpected end of file"));
    EXPECT_EQ(g_packageMemberCount, 0);
    // Nothing lands outside the package folder.
    EXPECT_EQ(QDir(dir.path() + "/flash").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"vq_book"});
    freeStorePackageBuffers();
    // The call is read by lzop's option table: a plain word in "LZOP" or a
    // bad option fails it with lzop's message, where lzop would end.
    const QString package = StorePackageTestData::path("package.vqk");
    qputenv("LZOP", "word");
    EXPECT_EQ(StorePackageTestData::unpack(package, StorePageFolder + "home.json"), 0);
    qunsetenv("LZOP");
    EXPECT_TRUE(storePackageMessages().join('\n').contains("invalid string `word'"));
    EXPECT_EQ(g_packageIndexReady, 0);
    QByteArray program("lzop_acce"), bad("-xZ"), path = QFile::encodeName(package);
    char *argv[] = {program.data(), bad.data(), path.data(), nullptr};
    EXPECT_EQ(test::Lzop_File(3, argv), 0);
    EXPECT_TRUE(storePackageMessages().join('\n').contains("invalid option -- 'Z'"));
    EXPECT_EQ(StorePackageTestData::unpack(package, StorePageFolder + "home.json"), 1);
}

TEST_F(StorePackageUnpackerTest, IsTheUnpackerOfTheRecordsPackageOpener) {
    namespace D = StorePackageTestData;
    storeTestApplication();
    const StorePackageHooks saved = ReadVQKInfoHandle::hooks;
    installStorePackageUnpacker();
    {
        ReadVQKInfoHandle opener;
        ASSERT_EQ(opener.DecodeJasonFile(D::path("package.vqk")), 1)
            << storePackageMessages().join('\n').toStdString();
        EXPECT_EQ(g_packageJsonText.toLatin1(), D::read("home.json"));
        EXPECT_EQ(g_packageMemberCount, 3);
        // A package that is no lzop file fails and leaves nothing open.
        EXPECT_EQ(opener.DecodeJasonFile(D::path("home.json")), 0);
        EXPECT_EQ(g_packageMemberCount, 0);
        EXPECT_EQ(g_packageIndexReady, 0);
        EXPECT_TRUE(g_packageJsonText.isNull());
    }
    ReadVQKInfoHandle::hooks = saved;
}
