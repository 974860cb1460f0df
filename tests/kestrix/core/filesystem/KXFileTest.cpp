/*
 * Follows KXFile from the parsing of a path to the status, streams and directories it gives, on
 * files written to a temporary folder and on copies of fixture archives. A colon in a path
 * separates a container from its member and can be repeated for nested archives. KXFile objects
 * are made freely from the same path, and the tests check what such objects share (open streams,
 * forced kinds) and what each remembers for itself (its status). Forced kinds are kept by the file
 * system manager and looked up by path, so each test works in a folder of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../archives/ArchiveTestSupport.h"
#include "DeviceRoot.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXLibrary.h"
#include "KXOutputStream.h"
#include "KXTarDir.h"
#include "KXTestFSManager.h"
#include "KXZipDir.h"

using namespace archivetest;

namespace {

// The framework directory is a static of KXLibrary, so it is saved before the change and put back
// in TearDown; otherwise later tests of the run would get this one's value.
class KXFileTest : public testing::Test {
protected:
    void SetUp() override {
        installTestFSManager();
        // Case folding of names uses the engine's character table.
        mySavedFramework = KXLibrary::FrameworkDirectory;
        KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
        std::string pattern = testing::TempDir() + "kxfileXXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        myFolder = pattern;
        // Changes myFolder in place. Expected paths are built from it and compared with resolved
        // ones, which would differ if the temporary folder were itself reached through a link.
        KXFSManager::Instance().normalizeRealPath(myFolder);
    }
    void TearDown() override {
        std::filesystem::remove_all(myFolder);
        KXLibrary::FrameworkDirectory = mySavedFramework;
    }

    std::string path(const std::string &name) const { return myFolder + "/" + name; }
    void write(const std::string &name, const std::string &content) const {
        std::ofstream(path(name), std::ios::binary) << content;
    }
    // The copy can get another ending than the fixture, and so another kind, as the kind is taken
    // from the name. copy_file throws if the target already exists.
    std::string copyFixture(const std::string &fixtureName, const std::string &name) const {
        std::filesystem::copy_file(fixture(fixtureName), path(name));
        return path(name);
    }

    std::string myFolder;
    std::string mySavedFramework;
};

TEST_F(KXFileTest, NamesAndKindsComeFromTheEndings) {
    const struct {
        std::string path;
        std::string name;
        std::string nameWithoutExtension;
        std::string extension;
        // A set of bits that add up: a.zip.gz is 0x100 for zip plus 0x001 for gzip, x.tar.bz2 is
        // 0x200 for tar plus 0x002 for bzip2. The .gz ending comes off before .bz2 is looked for,
        // so x.bz2.gz loses both and has 0x003, while x.gz.bz2 loses only .bz2 and keeps gz as its
        // extension. For a member, the name and the kind come from the part after the colon, so
        // a.zip:dir/b.fb2 has 0.
        int archiveType;
    } cases[] = {
        {"/x/books/", "books", "books", "", 0},
        {"/", "/", "/", "", 0},
        {"/x/.profile", ".profile", ".profile", "", 0},
        {"/x/Book.FB2.GZ", "Book.FB2.GZ", "Book", "fb2", 0x001},
        {"/x/x.tar.gz", "x.tar.gz", "x", "tar", 0x201},
        {"/x/x.tgz", "x.tgz", "x", "tgz", 0x201},
        {"/x/x.ipk", "x.ipk", "x", "ipk", 0x201},
        {"/x/x.tar.bz2", "x.tar.bz2", "x", "tar", 0x202},
        {"/x/x.bz2.gz", "x.bz2.gz", "x", "", 0x003},
        {"/x/x.gz.bz2", "x.gz.bz2", "x", "gz", 0x002},
        {"/x/a.zip.gz", "a.zip.gz", "a", "zip", 0x101},
        {"/x/a.ZIP", "a.ZIP", "a", "zip", 0x100},
        {"/x/a.zip:dir/b.fb2", "dir/b.fb2", "dir/b", "fb2", 0},
        {"/x/a.zip:./dir/../b.txt", "b.txt", "b", "txt", 0},
        {"/x/a:b/c.txt", "b/c.txt", "b/c", "txt", 0},
    };
    for (const auto &c : cases) {
        const KXFile file(c.path);
        EXPECT_EQ(file.name(), c.name) << c.path;
        EXPECT_EQ(file.nameWithoutExtension(), c.nameWithoutExtension) << c.path;
        EXPECT_EQ(file.extension(), c.extension) << c.path;
        EXPECT_EQ(file.archiveType(), c.archiveType) << c.path;
    }
    EXPECT_EQ(KXFile("/x/books/").path(), "/x/books");
    EXPECT_EQ(KXFile("/x/a.zip:./dir/../b.txt").path(), "/x/a.zip:b.txt");
    EXPECT_EQ(KXFile("/x/a.zip:dir/b.fb2").physicalFilePath(), "/x/a.zip");
    // The physical file ends at the first colon, so a nested path gives the outermost archive.
    EXPECT_EQ(KXFile("/m/a.zip:b.zip:c").physicalFilePath(), "/m/a.zip");
    EXPECT_EQ(KXFile("/x/plain.txt").physicalFilePath(), "/x/plain.txt");
}

TEST_F(KXFileTest, StatusOfFilesFoldersAndMembers) {
    write("a.txt", "0123456789");
    const std::string zip = copyFixture("mixed.zip", "m.zip");
    const KXFile disk(path("a.txt"));
    // The first question about the status; disk keeps the answer, which the last checks of this
    // test rely on.
    EXPECT_TRUE(disk.exists());
    EXPECT_FALSE(disk.isDirectory());
    EXPECT_EQ(disk.size(), 10u);
    const KXFile folder(myFolder);
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.isDirectory());
    const KXFile missing(path("missing.txt"));
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.isDirectory());
    EXPECT_EQ(missing.size(), 0u);

    // A member exists when its archive lists it, and has the archive's size.
    const KXFile member(zip + ":dir/b.txt");
    EXPECT_TRUE(member.exists());
    EXPECT_FALSE(member.isDirectory());
    EXPECT_EQ(member.size(), KXFile(zip).size());
    EXPECT_FALSE(KXFile(zip + ":nothing").exists());
    EXPECT_FALSE(KXFile(path("missing.zip") + ":a").exists());
    // The container is no archive.
    EXPECT_FALSE(KXFile(path("a.txt") + ":b").exists());
    EXPECT_TRUE(KXFile(path("a.txt") + ":b").openInputStream().isNull());
    // A disk folder used as a container lists its files, but is no archive.
    EXPECT_TRUE(KXFile(myFolder + ":a.txt").exists());
    EXPECT_TRUE(KXFile(myFolder + ":a.txt").openInputStream().isNull());

    // The status is read once: later changes on disk are not seen.
    write("a.txt", "longer content now");
    // disk still reports the 10 bytes it first saw, while a new KXFile for the same path reads the
    // status afresh and finds 18.
    EXPECT_EQ(disk.size(), 10u);
    EXPECT_EQ(KXFile(path("a.txt")).size(), 18u);
}

TEST_F(KXFileTest, DiskStreamsAreSharedWhileHeld) {
    write("shared.txt", "shared");
    const KXFile file(path("shared.txt"));
    KXSharedPtr<KXInputStream> first = file.openInputStream();
    const KXSharedPtr<KXInputStream> second = KXFile(path("shared.txt")).openInputStream();
    // Compares the pointers: two KXFile objects with an equal path get one stream, not two streams
    // on the same file.
    EXPECT_EQ(first.get(), second.get());
    ASSERT_TRUE(first->open());
    char buffer[3];
    // Moves the shared stream to offset 3, so the 0 found after the second open shows a rewind. As
    // there is one stream, the rewind moves the position for first as well.
    ASSERT_EQ(first->read(buffer, 3), 3u);
    // Opening again rewinds: each user starts at 0.
    ASSERT_TRUE(second->open());
    EXPECT_EQ(second->offset(), 0u);

    KXInputStream *old = first.get();
    first.reset();
    // second still holds the stream, so old points to a living object. The pointer returned here
    // is a temporary and is released at the end of the statement.
    EXPECT_EQ(file.openInputStream().get(), old);
    const_cast<KXSharedPtr<KXInputStream> &>(second).reset();
    // Every holder let go: the next request makes a new stream, which
    // reads the file as it is now.
    write("shared.txt", "changed");
    const KXSharedPtr<KXInputStream> fresh = file.openInputStream();
    ASSERT_TRUE(fresh->open());
    EXPECT_EQ(compressiontest::readAll(*fresh), "changed");

    // A missing file still gives a stream, which does not open; a folder
    // gives none.
    const KXSharedPtr<KXInputStream> missing = KXFile(path("missing")).openInputStream();
    ASSERT_FALSE(missing.isNull());
    EXPECT_FALSE(missing->open());
    EXPECT_TRUE(KXFile(myFolder).openInputStream().isNull());
}

TEST_F(KXFileTest, MembersAndCompressedFilesAreDecodedByTheirOwnNames) {
    const std::string nested = copyFixture("nested.zip", "nested.zip");
    // A zip in a tar.gz in a zip, and a bzip2 member.
    EXPECT_EQ(readPath(nested + ":pack.tar.gz:inner.zip:notes.txt").bytes,
              readPath(fixture("notes.txt.gz")).bytes);
    // The outer path ends in .zip, but the member's own ending decides that its bytes go through
    // bzip2. The expected text comes from the gzip fixture.
    EXPECT_EQ(readPath(nested + ":notes.txt.bz2").bytes, readPath(fixture("notes.txt.gz")).bytes);
    EXPECT_EQ(readPath(nested + ":pack.tar.gz:notes.txt.gz").bytes,
              readPath(fixture("notes.txt.gz")).bytes);
    // a.zip:b.zip:c opens through two member streams.
    EXPECT_EQ(readPath(nested + ":mixed.zip:tail.txt").bytes,
              readPath(fixture("mixed.zip:tail.txt")).bytes);
    // The size belongs to the file on disk, even two archives deep, and not to the unpacked
    // member.
    EXPECT_EQ(KXFile(nested + ":mixed.zip:tail.txt").size(), KXFile(nested).size());
    EXPECT_TRUE(KXFile(nested + ":pack.tar.gz:inner.zip:sub/deep.txt").exists());

    // Both compression endings: read by gzip only.
    const std::string both = copyFixture("notes.txt.gz", "notes.bz2.gz");
    // The name carries both bits but the data is compressed by gzip alone, so passing it through
    // bzip2 as well would not give the expected text.
    EXPECT_EQ(KXFile(both).archiveType(), 0x003);
    EXPECT_EQ(readPath(both).bytes, readPath(fixture("notes.txt.gz")).bytes);
}

TEST_F(KXFileTest, ForcedKindsOverrideTheName) {
    const std::string epub = copyFixture("mixed.zip", "book.epub");
    KXFile book(epub);
    EXPECT_EQ(book.archiveType(), 0);
    // The ending .epub sets no archive bit, so the path has no archive to open and there is no
    // stream, though the file holds zip data.
    EXPECT_TRUE(KXFile(epub + ":a.txt").openInputStream().isNull());
    book.forceArchiveType(KXFile::ZIP);
    const KXFile again(epub);
    // again is a separate object made after the forcing, so the kind must come from the record for
    // the path. The extension stays epub, as forcing changes only the kind.
    EXPECT_EQ(again.archiveType(), 0x100);
    EXPECT_EQ(again.extension(), "epub");
    EXPECT_EQ(readPath(epub + ":a.txt").bytes, readPath(fixture("mixed.zip:a.txt")).bytes);

    // Forcing the bits a file already has records nothing.
    KXFile zip(path("plain.zip"));
    // plain.zip is not on disk; the kind comes from the name, which already gives the zip bit.
    zip.forceArchiveType(KXFile::ZIP);
    int recorded = 0;
    EXPECT_FALSE(KXFSManager::Instance().findForcedArchiveType(zip.path(), recorded));
}

TEST_F(KXFileTest, OutputStreamsOnlyForPlainDiskFiles) {
    EXPECT_TRUE(KXFile(path("notes.gz")).openOutputStream(false).isNull());
    EXPECT_TRUE(KXFile(path("a.zip") + ":b").openOutputStream(false).isNull());
    EXPECT_TRUE(KXFile(path("a.zip") + ":b").openOutputStream(true).isNull());
    // true lifts the refusal for a compressed ending, but not the one for a member, as the line
    // above shows.
    const KXSharedPtr<KXOutputStream> forced = KXFile(path("notes.gz")).openOutputStream(true);
    ASSERT_FALSE(forced.isNull());
    ASSERT_TRUE(forced->open());
    forced->write(std::string("plain, not compressed"));
    EXPECT_TRUE(forced->close());
    // Read with a plain stream, because KXFile would take the ending .gz for compressed data. The
    // stream is closed before this, so that all bytes have reached the file.
    std::ifstream written(path("notes.gz"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "plain, not compressed");
}

TEST_F(KXFileTest, DirectoriesOfFoldersAndArchives) {
    const std::string zip = copyFixture("mixed.zip", "m.zip");
    const std::string tar = copyFixture("gnu.tar", "g.tar");
    write("plain.txt", "x");
    // dynamicCast gives null for another type, so this checks the class of the directory and not
    // just that there is one.
    EXPECT_FALSE(KXFile(zip).openDirectory(false).dynamicCast<KXZipDir>().isNull());
    EXPECT_FALSE(KXFile(tar).openDirectory(false).dynamicCast<KXTarDir>().isNull());
    EXPECT_TRUE(KXFile(path("plain.txt")).openDirectory(false).isNull());
    // With false a missing folder is not made, which leaves x/y free for the check further down.
    EXPECT_TRUE(KXFile(path("x/y")).openDirectory(false).isNull());

    const KXSharedPtr<KXDir> zipDir = KXFile(zip).openDirectory(false);
    EXPECT_EQ(zipDir->delimiter(), ":");
    EXPECT_EQ(zipDir->itemPath("a.txt"), zip + ":a.txt");
    std::vector<std::string> folders;
    // An archive lists its members flat: mixed.zip has dir/b.txt, yet dir is not reported as a
    // subfolder.
    zipDir->collectSubDirs(folders, true);
    EXPECT_TRUE(folders.empty());

    // A missing folder is made, with its parents, when asked.
    KXFile missing(path("x/y"));
    // From here missing remembers that nothing is there. openDirectory(true) has to renew that
    // status, or the last two checks would still see the old answer.
    EXPECT_FALSE(missing.exists());
    const KXSharedPtr<KXDir> made = missing.openDirectory(true);
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(std::filesystem::is_directory(path("x/y")));
    EXPECT_TRUE(missing.exists());
    EXPECT_TRUE(missing.isDirectory());
}

TEST_F(KXFileTest, RemovingAndResolving) {
    write("gone.txt", "x");
    KXFile file(path("gone.txt"));
    EXPECT_TRUE(file.exists());
    EXPECT_TRUE(file.canRemove());
    EXPECT_TRUE(file.remove());
    // Asked of the same object as before: remove renews the remembered status, so the earlier true
    // is gone and a second remove fails.
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.remove());
    EXPECT_FALSE(KXFile(path("gone.zip") + ":a").remove());

    const std::string zip = copyFixture("mixed.zip", "real.zip");
    ASSERT_EQ(symlink(zip.c_str(), path("link.zip").c_str()), 0);
    // Only the container is resolved through the link; the member's name is put back after it
    // unchanged.
    EXPECT_EQ(KXFile(path("link.zip") + ":a.txt").resolvedPath(), zip + ":a.txt");
    EXPECT_EQ(KXFile(path("link.zip")).resolvedPath(), zip);
    // Equal because the manager that the fixture installs converts names to UTF-8 by returning
    // them as they are. The file need not exist.
    EXPECT_EQ(KXFile(path("plain")).utf8Path(), path("plain"));
}

} // namespace
