/*
 * Checks how file names become the sectioned index of books, music, pictures and other files, from
 * the extension lookup up to a rebuild stored on disk. The table cases ask the lookup and the
 * in-memory builder directly; the later ones fill a test card and flash storage, walk them, and
 * compare whole sections line by line. An entry is four lines: folder, file name, opened mark and
 * a blank one. Folders in the index are device paths under the mount points, while the files
 * themselves lie under the test root, so expected values start from the mount points.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MediaIndex.h"
#include "RecordsTestRoot.h"

namespace {

// The entry lines of one section of an index, without header and end line.
QStringList mediaIndexTestSection(const QStringList &index, const QString &header) {
    // Both searches match whole lines, so "Books:" finds neither "EndBooks:" nor "VQ Book Store:".
    const int start = index.indexOf(header);
    const int end = index.indexOf(QStringLiteral("End") + header);
    // A missing section gives a marker line instead of an empty list, so it can't pass for a
    // section without entries.
    if (start < 0 || end < start) {
        return {QStringLiteral("<no section>")};
    }
    return index.mid(start + 1, end - start - 1);
}

} // namespace

// The lookup takes an extension without its dot, ignores case, and answers -1 for one that belongs
// to no section, the empty one included.
TEST(MediaIndexTest, ExtensionTable) {
    const struct {
        const char *extension;
        int section;
    } cases[] = {
        {"pdf", MediaIndex::BooksSection},
        {"PDF", MediaIndex::BooksSection},
        {"Epub", MediaIndex::BooksSection},
        {"zip", MediaIndex::BooksSection},
        {"opf", MediaIndex::BooksSection},
        {"mp3", MediaIndex::MusicSection},
        {"TIFF", MediaIndex::PicturesSection},
        {"gif", MediaIndex::PicturesSection},
        {"bmk", MediaIndex::BookmarksSection},
        {"note", MediaIndex::StoreSection},
        {"flac", -1},
        {"wav", -1},
        {"doc", -1},
        {"", -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.section, MediaIndex::sectionOfExtension(QString::fromLatin1(c.extension)))
            << c.extension;
    }
}

// The section a listed name lands in, extension case ignored as the
// toolkit ignores it (the Kelvin sign folds to "k"), and the covers the
// shelves keep left out.
TEST(MediaIndexTest, NamesIntoSections) {
    // The last extension picks the section, so "x.png.txt" is a book. Pictures named after a book
    // ("book.epub.png") are covers and left out, as is any name containing "quillocover.bmp", even
    // with ".txt" behind it. That match minds case, which is why "quillocover.BMP" is still listed
    // as a picture.
    const struct {
        const char *name; // UTF-8
        int section;      // -1: not listed
    } cases[] = {
        {"a.Mp3", MediaIndex::MusicSection},
        {"a.MOBI", MediaIndex::BooksSection},
        {"a.mobix", -1},
        {"a.abcdefghijkl", -1},
        {"a.bm\u212A", MediaIndex::BookmarksSection},
        {"a.p\u00F6f", -1},
        {"a.pd", -1},
        {"a.", -1},
        {"x.PNG", MediaIndex::PicturesSection},
        {"x.png.txt", MediaIndex::BooksSection},
        {"book.epub.png", -1},
        {"book.pdf.png", -1},
        {"quillocover.bmp", -1},
        {"quillocover.BMP", MediaIndex::PicturesSection},
        {"old-quillocover.bmp.txt", -1},
    };
    for (const auto &c : cases) {
        const QStringList index =
            MediaIndex::sectionsFor({DeviceRoot::sdCardMountPoint() + "/" + c.name});
        // Going through every section also catches a name that lands in a second one.
        for (int s = 0; s < MediaIndex::SectionCount; ++s) {
            const QStringList entries =
                mediaIndexTestSection(index, QLatin1String(MediaIndex::sectionHeader(s)));
            // One listed name makes exactly four lines, so its own section holds 4 and the others
            // 0.
            EXPECT_EQ(s == c.section ? 4 : 0, entries.size()) << c.name << " in " << s;
        }
    }
}

// The planted names mix listed files with ones that must not appear: both folders whose names
// begin with "QuilloVQC", covers, an unlisted extension, a name without one, and a bare ".txt". A
// hidden folder is walked all the same.
TEST(MediaIndexTest, WalkSortsAndGroupsBothStorages) {
    RecordsTestRoot root;
    for (const char *card :
         {"/Books/a.PDF", "/QuilloVQC/x.epub", "/QuilloVQCold/y.txt", "/book.pdf.png",
          "/a/quillocover.bmp", "/pic.png", "/song.flac", "/readme", "/.txt", "/.hidden/notes.txt",
          "/memo.note", "/Books/deep/er/Zeta.txt", "/b.bmk"}) {
        RecordsTestRoot::write(RecordsTestRoot::card(QString::fromLatin1(card)), "x");
    }
    RecordsTestRoot::write(RecordsTestRoot::flash("/b.mp3"), "x");
    RecordsTestRoot::write(RecordsTestRoot::flash("/QuilloVQC/z.txt"), "x");
    // A link is listed as what it is, never followed.
    ASSERT_EQ(0, symlink(RecordsTestRoot::card("/Books").toLocal8Bit().constData(),
                         RecordsTestRoot::card("/loop.txt").toLocal8Bit().constData()));

    const QStringList index = MediaIndex::buildMediaIndex();
    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint());
    const QString flash = QString::fromStdString(DeviceRoot::flashMountPoint());
    // Entries are ordered by file name without regard to case, not by folder: a, loop, notes,
    // Zeta. By byte value "Zeta.txt" would come first. Had the link been followed, a.PDF would
    // show up a second time.
    EXPECT_EQ((QStringList{card + "/Books", "a.PDF", "0", "", card, "loop.txt", "0", "",
                           card + "/.hidden", "notes.txt", "0", "", card + "/Books/deep/er",
                           "Zeta.txt", "0", ""}),
              mediaIndexTestSection(index, "Books:"));
    EXPECT_EQ((QStringList{flash, "b.mp3", "0", ""}), mediaIndexTestSection(index, "Music:"));
    EXPECT_EQ((QStringList{card, "pic.png", "0", ""}), mediaIndexTestSection(index, "Pictures:"));
    EXPECT_EQ((QStringList{card, "b.bmk", "0", ""}), mediaIndexTestSection(index, "Booksmarks:"));
    EXPECT_EQ((QStringList{card, "memo.note", "0", ""}),
              mediaIndexTestSection(index, "VQ Book Store:"));
}

// A storage that can't be read is no error: each section keeps its header and end line, followed
// by two blank lines, so a reader still finds all five.
TEST(MediaIndexTest, NoStorageGivesEmptySections) {
    RecordsTestRoot root;
    QDir(RecordsTestRoot::card()).removeRecursively();
    QDir(RecordsTestRoot::flash()).removeRecursively();
    EXPECT_EQ((QStringList{"VQ Book Store:", "EndVQ Book Store:", "", "",
                           "Books:",         "EndBooks:",         "", "",
                           "Music:",         "EndMusic:",         "", "",
                           "Pictures:",      "EndPictures:",      "", "",
                           "Booksmarks:",    "EndBooksmarks:",    "", ""}),
              MediaIndex::buildMediaIndex());
}

TEST(MediaIndexTest, RebuildCarriesOpenedMarkers) {
    RecordsTestRoot root;
    RecordsTestRoot::write(RecordsTestRoot::card("/a.txt"), "x");
    RecordsTestRoot::write(RecordsTestRoot::card("/b.txt"), "x");
    // The first rebuild writes the entries; without it there would be no b.txt entry to mark.
    ASSERT_EQ(0, MediaIndex::rebuild());
    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint());
    FileInfoRecord opened;
    opened.fileDir = card;
    opened.fileName = QStringLiteral("b.txt");
    // Field 3 is the third line of an entry, the opened mark, counted from 1 with the folder as
    // the first.
    fileOpenInfoHandle.updateFileOpenInfoField(opened, QStringLiteral("1"), 3);
    // One file is added and one removed, so the second rebuild has to make new entries and can't
    // pass by leaving the old index alone.
    RecordsTestRoot::write(RecordsTestRoot::flash("/c.txt"), "x");
    QFile::remove(RecordsTestRoot::card("/a.txt"));

    ASSERT_EQ(0, MediaIndex::rebuild());
    QStringList lines = RecordsTestRoot::readLines(RecordsTestRoot::etc("/fileopeninfo"));
    // b.txt keeps its "1", a.txt is gone, and c.txt starts at "0".
    EXPECT_EQ(
        (QStringList{card, "b.txt", "1", "", QString::fromStdString(DeviceRoot::flashMountPoint()),
                     "c.txt", "0", ""}),
        mediaIndexTestSection(lines, "Books:"));
}

// Names with line feeds (a file's and a folder's) and a name that is no
// UTF-8 each stay one entry of the index: the sections count every book,
// and each entry names the file the card holds, byte for byte.
TEST(MediaIndexTest, OddNamesStayEntriesOfTheirOwn) {
    RecordsTestRoot root;
    const std::string card = FileNameCodec::toBytes(RecordsTestRoot::card());
    const std::string names[] = {"/a.txt",       "/line\nfeed.txt", "/two\nlines/in.txt",
                                 "/caf\xE9.txt", "/\r.txt",         "/z.txt"};
    for (const std::string &name : names) {
        const std::string path = card + name;
        std::filesystem::create_directories(path.substr(0, path.rfind('/')));
        // The names go to the system as raw bytes, so the one that is no UTF-8 is created exactly
        // as spelled.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    ASSERT_EQ(0, MediaIndex::rebuild());
    // The counts are written into the array passed in, so the test works on a copy and leaves the
    // shared table as it is.
    FileOpenInfoCategory categories[FileOpenInfoCategoryCount];
    for (int k = 0; k < FileOpenInfoCategoryCount; ++k) {
        categories[k] = fileOpenInfoCategories[k];
    }
    fileOpenInfoHandle.readFileOpenInfoCounts(categories);
    // Six names give six books; a line feed taken as a line end would shift the entries and spoil
    // the count.
    EXPECT_EQ(6, categories[1].count);
    QList<FileInfoRecord> books;
    ASSERT_EQ(6, fileOpenInfoHandle.readFileOpenInfoSection(books, QStringLiteral("Books:")));
    std::set<std::string> found;
    for (const FileInfoRecord &book : books) {
        // Folder and name joined give the device path. Cutting off the mount point leaves the form
        // used in the names table, as in "/two\nlines/in.txt".
        const std::string device = FileNameCodec::toBytes(book.fileDir + "/" + book.fileName);
        found.insert(device.substr(DeviceRoot::sdCardMountPoint().size()));
        // The device path must be mapped into the test root before the system can find the file.
        EXPECT_EQ(0, ::access(DeviceRoot::map(device).c_str(), F_OK)) << device;
    }
    // A set hides duplicates, but with the count of six checked above, equal sets mean each name
    // came back exactly once.
    EXPECT_EQ(std::set<std::string>(std::begin(names), std::end(names)), found);
}
