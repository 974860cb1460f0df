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

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

class StorePackageUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        freeStorePackageBuffers();
        savedFolder = StorePageFolder;
        StorePageFolder = dir.path() + QStringLiteral("/flash/vq_book/");
    }
    void TearDown() override {
        freeStorePackageBuffers();
        // Put back: a later test's page window or link would make this
        // test's folder again, after its root was removed.
        StorePageFolder = savedFolder;
    }

    QTemporaryDir dir;
    QString savedFolder;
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

namespace {

// An unpacker call of any words, as the store would make one.
int storePackageUnpackerCall(std::vector<QByteArray> words) {
    std::vector<char *> argv;
    for (QByteArray &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return test::Lzop_File(int(words.size()), argv.data());
}

QByteArray storePackageUnpackerFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool storePackageUnpackerWrite(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The other commands run as lzop runs them, on files and folders the call
// names; member names never lead outside the output folder, and a failed
// command fails the call without ending the program.
TEST_F(StorePackageUnpackerTest, RunsTheOtherCommandsOnFiles) {
    namespace D = StorePackageTestData;
    const StorePackageWriter::Options options;
    const QString package = dir.path() + "/mixed.lzo";
    ASSERT_TRUE(
        storePackageUnpackerWrite(package, D::written("vq_book/a.txt", "first", options) +
                                               D::written("/abs/b.txt", "second", options) +
                                               D::written("link/d.txt", "third", options) +
                                               D::written("../escape.txt", "fourth", options)));
    // A first member named with "..": it has no name.
    const QString evil = dir.path() + "/evil.vqk";
    ASSERT_TRUE(storePackageUnpackerWrite(evil, D::written("../escape.txt", "fifth", options)));
    const QString out = dir.path() + "/out";
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(QFile::link(dir.path(), out + "/link"));
    const QByteArray outArgument = "-p" + QFile::encodeName(out);
    EXPECT_EQ(
        storePackageUnpackerCall({"lzop_acce", "-x", outArgument, QFile::encodeName(package)}), 0);
    QString messages = storePackageMessages().join('\n');
    EXPECT_EQ(storePackageUnpackerFile(out + "/vq_book/a.txt"), "first");
    // A leading "/" is dropped: the member lands below the folder.
    EXPECT_EQ(storePackageUnpackerFile(out + "/abs/b.txt"), "second");
    // A link in the folder is not followed; ".." makes no name, which a
    // later member must have.
    EXPECT_TRUE(messages.contains("/out/link: not a folder; member skipped"))
        << messages.toStdString();
    EXPECT_TRUE(messages.contains("multipart archive, but no filename stored"));
    EXPECT_EQ(storePackageUnpackerCall({"lzop_acce", "-x", outArgument, QFile::encodeName(evil)}),
              0);
    messages = storePackageMessages().join('\n');
    EXPECT_TRUE(messages.contains("evil.vqk: unknown suffix -- ignored")) << messages.toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/escape.txt"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/d.txt"));
    EXPECT_FALSE(QFile::exists(out + "/escape.txt"));

    // -d -o: one member to the named file; a second call does not
    // overwrite it.
    const QString single = dir.path() + "/single.lzo";
    ASSERT_TRUE(storePackageUnpackerWrite(single, D::written("s.txt", "alone", options)));
    const QByteArray named = QFile::encodeName(dir.path() + "/named.txt");
    EXPECT_EQ(storePackageUnpackerCall({"lzop", "-d", "-o", named, QFile::encodeName(single)}), 1);
    EXPECT_EQ(storePackageUnpackerFile(QString::fromLocal8Bit(named)), "alone");
    EXPECT_EQ(storePackageUnpackerCall({"lzop", "-d", "-o", named, QFile::encodeName(single)}), 0);
    EXPECT_TRUE(storePackageMessages().join('\n').contains("already exists; not overwritten"));

    // The list goes to standard output; a damaged package fails the call.
    const QString listing = dir.path() + "/listing";
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int into = ::open(QFile::encodeName(listing).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(into, 0);
    ::dup2(into, STDOUT_FILENO);
    ::close(into);
    const int listed = storePackageUnpackerCall({"lzop", "-l", QFile::encodeName(single)});
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(storePackageUnpackerFile(listing),
              "method      compressed  uncompr. ratio uncompressed_name\n"
              "LZO1X-1             5         5 100.0% " +
                  QFile::encodeName(dir.path()) + "/single\n");
    const QByteArray full = storePackageUnpackerFile(single);
    ASSERT_TRUE(storePackageUnpackerWrite(single, full.left(full.size() - 6)));
    EXPECT_EQ(storePackageUnpackerCall({"lzop", "-t", QFile::encodeName(single)}), 0);
    EXPECT_TRUE(storePackageMessages().join('\n').contains("unexpected end of file"));
}
