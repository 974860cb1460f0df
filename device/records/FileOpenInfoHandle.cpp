/*
 * Keeps the file index, a text file of sections: a header line, entries of four lines (folder,
 * name, marker, a fourth line) and an end line made from the header. Look-ups find a header and
 * step through its entries; most changes copy the file line by line into a new text, altering it
 * on the way, and hand that to rewrite. A rebuild collects the opened entries of the old index,
 * carries their markers into the fresh list and then writes it. An entry with a line more or less
 * would shift what is read after it.
 */
#include "FileOpenInfoHandle.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "DeviceCommands.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "FileNameCodec.h"
#include "InfoLines.h"
#include "RecordPaths.h"

FileOpenInfoHandle fileOpenInfoHandle;

namespace {

// Books: ends with EndBooks:, so renaming a category changes both lines and an index written
// before no longer matches.
QString fileIndexEnd(const QString &category) {
    return QStringLiteral("End") + category;
}

void fileIndexAppendEntry(QString &text, const FileInfoRecord &record) {
    InfoLines::append(text, record.fileDir);
    InfoLines::append(text, record.fileName);
    InfoLines::append(text, record.marker);
    InfoLines::append(text, QString());
}

// A hash of the line's UTF-16 units, four at a time.
std::uint32_t fileIndexLineHash(const QString &line) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(line.constData());
    std::size_t left = static_cast<std::size_t>(line.size()) * 2;
    // The length seeds the hash, to tell a tail padded with zeros from a line that really ends in
    // zero units. Five characters are 10 bytes: one full word here and a 2-byte tail below.
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ left;
    for (; left >= 8; left -= 8, bytes += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, left);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// A line's length and first character, as a number below 4096: both lie
// beside the line's header, in one read of the memory.
std::size_t fileIndexLineShape(const QString &line) {
    // For /mnt/mmc the length 8 and the / (47) give 8 * 64 + 47 = 559. A line of 72 characters
    // starting with / gives 559 too, so equal shapes only make a candidate, while different shapes
    // prove that the lines differ.
    const std::size_t first = line.isEmpty() ? 0 : line.at(0).unicode();
    return (static_cast<std::size_t>(line.size()) & 63) << 6 | (first & 63);
}

std::uint32_t fileIndexPairHash(std::uint32_t folder, std::uint32_t name) {
    const std::uint64_t mixed =
        (static_cast<std::uint64_t>(folder) << 32 | name) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(mixed >> 32);
}

// Moves the reader just past the first line equal to the category; false
// when there is none.
bool fileIndexSeek(InfoLines &file, const QString &category) {
    // Searches on from where the reader stands, so one reader can find several sections only in
    // the order the file has them. Any line can match, not just a header.
    while (file.isRead() && !file.atEnd()) {
        if (file.readLine() == category) {
            return true;
        }
    }
    return false;
}

// One entry of a section: its folder, name, opened marker and fourth line.
struct FileIndexEntry {
    QString folder;
    QString name;
    QString marker;
    QString fourth;
};

// Reads the next entry of the section; false at its end line or at the
// end of the file.
bool fileIndexNextEntry(InfoLines &file, const QString &end, FileIndexEntry &entry) {
    if (file.atEnd()) {
        return false;
    }
    entry.folder = file.readLine();
    // Only an entry's first line is compared with the end line, so the reader must stand at the
    // start of an entry. At the end line it is left just behind it, ready for the next
    // fileIndexSeek.
    if (entry.folder == end) {
        return false;
    }
    entry.name = file.readLine();
    entry.marker = file.readLine();
    entry.fourth = file.readLine();
    return true;
}

// The position (from 1) of the entry with the folder and name in the
// category's section of the file; 0 when it is not there.
int fileIndexPositionOf(const QString &path, const QString &category, const QString &folder,
                        const QString &name) {
    InfoLines file(path);
    if (!fileIndexSeek(file, category)) {
        return 0;
    }
    const QString end = fileIndexEnd(category);
    FileIndexEntry entry;
    for (int p = 1; fileIndexNextEntry(file, end, entry); ++p) {
        if (entry.folder == folder && entry.name == name) {
            return p;
        }
    }
    return 0;
}

QString fileIndexDefaultText(const FileOpenInfoCategory *categories) {
    QString text;
    for (int k = 0; k < FileOpenInfoSectionCount; ++k) {
        InfoLines::append(text, categories[k].name);
        InfoLines::append(text, fileIndexEnd(categories[k].name));
        InfoLines::append(text, QString());
    }
    return text;
}

} // namespace

// Walks the sections in table order and moves to the next record only after a complete section.
// When a header is missing, that record and those after it keep the counts they had. Three entries
// with the markers 0, 1 and 0 give count 3 and newCount 2.
void FileOpenInfoHandle::readFileOpenInfoCounts(FileOpenInfoCategory *categories) {
    InfoLines file(RecordPaths::fileOpenInfo());
    int k = 0;
    while (file.isRead() && !file.atEnd() && k < FileOpenInfoCategoryCount - 1) {
        if (file.readLine() != categories[k].name) {
            continue;
        }
        const QString end = fileIndexEnd(categories[k].name);
        int n = 0;
        int z = 0;
        bool closed = false;
        while (!file.atEnd()) {
            if (file.readLine() == end) {
                closed = true;
                break;
            }
            file.readLine();
            if (file.readLine() == QLatin1String("0")) {
                ++z;
            }
            file.readLine();
            ++n;
        }
        if (!closed) {
            return; // a section cut short by the end of the file counts nothing
        }
        categories[k].count = n;
        categories[k].newCount = z;
        ++k;
    }
}

void FileOpenInfoHandle::readFileOpenInfoLineAt(FileInfoRecord &record, const QString &category,
                                                int position) {
    InfoLines file(RecordPaths::fileOpenInfo());
    if (!fileIndexSeek(file, category)) {
        return;
    }
    // Position 1 skips nothing, position 3 skips 8 lines, and values below 1 read the first entry.
    // The end line is not looked for, so the position must lie within the section.
    file.skip(4 * std::max(0, position - 1));
    record.fileDir = file.readLine();
    record.fileName = file.readLine();
    record.marker = file.readLine();
}

// Pages count from 1: page 3 with 10 entries a page skips 80 lines. A negative perPage means no
// limit and belongs with page 1, where nothing is skipped. Records already in the list are
// overwritten and further ones appended, but a longer list is not shortened, so only as many
// records as the returned number belong to this page.
int FileOpenInfoHandle::readFileOpenInfoPage(QList<FileInfoRecord> &records,
                                             const QString &category, int page, int perPage) {
    InfoLines file(RecordPaths::fileOpenInfo());
    if (!fileIndexSeek(file, category)) {
        return 0;
    }
    if (page > 1) {
        file.skip(4 * (page - 1) * perPage);
    }
    const QString end = fileIndexEnd(category);
    int i = 0;
    FileIndexEntry entry;
    while ((perPage < 0 || i < perPage) && fileIndexNextEntry(file, end, entry)) {
        FileInfoRecord record;
        record.fileDir = entry.folder;
        record.fileName = entry.name;
        record.marker = entry.marker;
        if (i < records.size()) {
            records[i] = record;
        } else {
            records.append(record);
        }
        ++i;
    }
    return i;
}

int FileOpenInfoHandle::readFileOpenInfoSection(QList<FileInfoRecord> &records,
                                                const QString &category) {
    return readFileOpenInfoPage(records, category, 1, -1);
}

// Puts the entry directly behind the header, so the latest addition comes first. Only records with
// marker 0 are taken. The section is not searched for the same file, so a caller that wants no
// duplicate must check before.
void FileOpenInfoHandle::addFileOpenInfoEntry(const FileInfoRecord &record,
                                              const QString &category) {
    if (record.marker != QLatin1String("0")) {
        return;
    }
    InfoLines file(RecordPaths::fileOpenInfo());
    QString text;
    bool placed = false;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        InfoLines::append(text, line);
        if (!placed && line == category) {
            fileIndexAppendEntry(text, record);
            placed = true;
        }
    }
    file.rewrite(text);
}

// Keeps the files of one book together: the new entry goes in front of the section's first entry
// with the same folder and base name. With novel.1.bmk present, novel.2.bmk lands just before it.
// When there is none, the entry goes to the top of the section through addFileOpenInfoEntry.
void FileOpenInfoHandle::AddFileInfoToDatabase(const FileInfoRecord &record,
                                               const QString &category) {
    if (record.marker != QLatin1String("0")) {
        return;
    }
    InfoLines file(RecordPaths::fileOpenInfo());
    QString text;
    const QString end = fileIndexEnd(category);
    const QString base = FileInfoRecord::baseName(record.fileName);
    bool placed = false;
    bool inSection = false;
    bool scanning = true;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        if (placed || !scanning) {
            InfoLines::append(text, line);
        } else if (!inSection) {
            InfoLines::append(text, line);
            inSection = line == category;
        } else if (line == end) {
            InfoLines::append(text, line);
            scanning = false;
        } else if (line != record.fileDir) {
            InfoLines::append(text, line);
        } else {
            // The line equals the folder, so the next one is taken as the name. The marker and
            // fourth line are left to the next rounds of the loop, which copy them like other
            // lines.
            const QString name = file.readLine();
            if (FileInfoRecord::baseName(name) == base) {
                fileIndexAppendEntry(text, record);
                placed = true;
            }
            InfoLines::append(text, line);
            InfoLines::append(text, name);
        }
    }
    if (placed) {
        file.rewrite(text);
    } else {
        addFileOpenInfoEntry(record, category);
    }
}

void FileOpenInfoHandle::removeFileOpenInfoEntry(const FileInfoRecord &record) {
    InfoLines file(RecordPaths::fileOpenInfo());
    file.rewrite(file.withoutRecords(record.fileDir, record.fileName, 2));
}

void FileOpenInfoHandle::removeFileOpenInfoEntriesMatching(const QString &folder) {
    // The folder itself and the folders below it, not every folder whose
    // path merely contains the text (/mnt/mmc/ab beside /mnt/mmc/a).
    InfoLines file(RecordPaths::fileOpenInfo());
    QString below = folder;
    if (!below.endsWith(QLatin1Char('/'))) {
        below += QLatin1Char('/');
    }
    QString text;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        // Without the test for an empty folder the first comparison would match the empty fourth
        // lines, and the prefix / every absolute path. A hit drops the line and the three that
        // complete its entry.
        if (!folder.isEmpty() && (line == folder || line.startsWith(below))) {
            file.skip(3);
        } else {
            InfoLines::append(text, line);
        }
    }
    file.rewrite(text);
}

// Works only between the bookmark header and its end line, so the book's own entry in another
// section stays. For the base name novel it drops novel.1.bmk and novel.2.bmk in the folder, while
// novel2.1.bmk remains.
void FileOpenInfoHandle::removeBookmarkEntriesOfBook(const QString &folder,
                                                     const QString &baseName) {
    const QString header = fileOpenInfoCategories[BookmarksCategoryIndex].name;
    const QString end = fileIndexEnd(header);
    InfoLines file(RecordPaths::fileOpenInfo());
    QString text;
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        if (!inSection) {
            InfoLines::append(text, line);
            inSection = line == header;
            continue;
        }
        if (line == end) {
            InfoLines::append(text, line);
            inSection = false;
            continue;
        }
        if (line != folder) {
            InfoLines::append(text, line);
            continue;
        }
        const QString name = file.readLine();
        if (FileInfoRecord::baseName(name) == baseName) {
            file.skip(2);
        } else {
            InfoLines::append(text, line);
            InfoLines::append(text, name);
        }
    }
    file.rewrite(text);
}

// Field numbers follow the entry's lines: 2 replaces the name, 3 the marker, and other values
// change nothing. The loop does not stop at the first hit, so a file listed in two sections is
// updated in both.
void FileOpenInfoHandle::updateFileOpenInfoField(const FileInfoRecord &record, const QString &value,
                                                 int field) {
    // An empty folder would match the empty fourth lines.
    if (record.fileDir.isEmpty()) {
        return;
    }
    // The index names its files by their device folders (/mnt/mmc/...),
    // the screens that open a file often by the host's: either names it.
    const QString deviceDir =
        FileNameCodec::fromBytes(DeviceRoot::unmap(FileNameCodec::toBytes(record.fileDir)));
    InfoLines file(RecordPaths::fileOpenInfo());
    QString text;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        InfoLines::append(text, line);
        if (line != record.fileDir && line != deviceDir) {
            continue;
        }
        const QString name = file.readLine();
        if (name != record.fileName) {
            InfoLines::append(text, name);
            continue;
        }
        InfoLines::append(text, field == 2 ? value : name);
        const QString marker = file.readLine();
        InfoLines::append(text, field == 3 ? value : marker);
    }
    file.rewrite(text);
}

// With the category 0 the whole file is searched in pairs of lines and a hit answers 1. With a
// real category only the names in its section are compared, and the answer is the entry's position
// from 1. Without a hit the record is left alone.
int FileOpenInfoHandle::findFileOpenInfoEntryByText(FileInfoRecord &record, const QString &text,
                                                    const QString &category) {
    InfoLines file(RecordPaths::fileOpenInfo());
    if (category == QLatin1String("0")) {
        // A header takes one line, so an entry's name can fall on either half of a pair. When it
        // is the first half, its folder was the second half of the pair before: Books:, /b, x.txt,
        // 0 is read as (Books:, /b) and (x.txt, 0), and a search for x finds x.txt with /b from
        // here.
        QString previousSecond;
        while (file.isRead() && !file.atEnd()) {
            const QString a = file.readLine();
            if (a.contains(text, Qt::CaseInsensitive)) {
                record.fileName = a;
                record.fileDir = previousSecond;
                record.marker = file.readLine();
                return 1;
            }
            const QString b = file.readLine();
            if (b.contains(text, Qt::CaseInsensitive)) {
                record.fileName = b;
                record.fileDir = a;
                record.marker = file.readLine();
                return 1;
            }
            previousSecond = b;
        }
        return 0;
    }
    if (!fileIndexSeek(file, category)) {
        return 0;
    }
    const QString end = fileIndexEnd(category);
    for (int p = 1; !file.atEnd(); ++p) {
        const QString folder = file.readLine();
        if (folder == end) {
            return 0;
        }
        const QString name = file.readLine();
        if (name.contains(text, Qt::CaseInsensitive)) {
            record.fileDir = folder;
            record.fileName = name;
            record.marker = file.readLine();
            return p;
        }
        file.skip(2);
    }
    return 0;
}

int FileOpenInfoHandle::containsFileOpenInfoEntry(const FileInfoRecord &record) {
    InfoLines file(RecordPaths::fileOpenInfo());
    while (file.isRead() && !file.atEnd()) {
        if (file.readLine() != record.fileDir) {
            continue;
        }
        if (file.readLine() == record.fileName) {
            return 1;
        }
        file.skip(2);
    }
    return 0;
}

int FileOpenInfoHandle::sectionContainsFileOpenInfoEntry(const QString &category,
                                                         const QString &folder,
                                                         const QString &fileName) {
    return fileIndexPositionOf(RecordPaths::fileOpenInfo(), category, folder, fileName) > 0 ? 1 : 0;
}

// Splits the path at its last slash: /mnt/mmc/a.txt is looked up as folder /mnt/mmc and name
// a.txt. A path without a slash gives an empty folder and the whole text as name.
int FileOpenInfoHandle::findLatestFileEntryPosition(const QString &filePath,
                                                    const QString &bookPath,
                                                    const QString &category) {
    const int slash = bookPath.lastIndexOf(QLatin1Char('/'));
    const int position = fileIndexPositionOf(filePath, category, bookPath.left(std::max(0, slash)),
                                             bookPath.mid(slash + 1));
    return position > 0 ? position : 1; // the first entry also stands for a book not found
}

// Drops the entries whose file no longer exists and answers 1 if there was one, else 0. Sections
// are expected in table order; after a missing header the rest of the file is copied untested. The
// counts in categories are not changed, so new ones need a call of readFileOpenInfoCounts
// afterwards.
int FileOpenInfoHandle::UpdateFileInfoFromDatabase(FileOpenInfoCategory *categories) {
    qDebug() << " UpdateFileInfoFromDatabase start !!";
    InfoLines file(RecordPaths::fileOpenInfo());
    QString text;
    int result = 0;
    int k = 0;
    while (!file.atEnd() && k < FileOpenInfoSectionCount) {
        const QString line = file.readLine();
        InfoLines::append(text, line);
        if (line != categories[k].name) {
            continue;
        }
        const QString end = fileIndexEnd(categories[k].name);
        while (!file.atEnd()) {
            const QString folder = file.readLine();
            if (folder == end) {
                InfoLines::append(text, folder);
                break;
            }
            const QString name = file.readLine();
            const QString marker = file.readLine();
            const QString fourth = file.readLine();
            if (!QFileInfo::exists(folder + QLatin1Char('/') + name)) {
                result = 1;
                continue;
            }
            InfoLines::append(text, folder);
            InfoLines::append(text, name);
            InfoLines::append(text, marker);
            InfoLines::append(text, fourth);
        }
        ++k;
    }
    file.rewrite(text);
    qDebug() << " UpdateFileInfoFromDatabase end ======== !!";
    return result;
}

void FileOpenInfoHandle::writeDefaultFileOpenInfo(FileOpenInfoCategory *categories) {
    InfoLines::writeText(RecordPaths::fileOpenInfo(), fileIndexDefaultText(categories));
}

void FileOpenInfoHandle::writeDefaultEtcFileOpenInfo(FileOpenInfoCategory *categories) {
    const QString path = QString::fromStdString(DevicePaths::etcFileIndex());
    if (!InfoLines::writeText(path, fileIndexDefaultText(categories))) {
        qDebug() << " Create a file fail !!";
    }
}

// Counts the lines that equal a header or an end line of the five sections and expects exactly 10.
// A lost end line gives 9 and a repeated header 11, and both fail, as does a file that could not
// be read.
bool FileOpenInfoHandle::checkFileOpenInfo(FileOpenInfoCategory *categories) {
    InfoLines file(RecordPaths::fileOpenInfo());
    int c = 0;
    while (file.isRead() && !file.atEnd()) {
        const QString line = file.readLine();
        for (int k = 0; k < FileOpenInfoSectionCount; ++k) {
            if (line == categories[k].name || line == fileIndexEnd(categories[k].name)) {
                ++c;
                break;
            }
        }
    }
    if (c == 2 * FileOpenInfoSectionCount) {
        qDebug() << "Database File OK";
    }
    qDebug() << c;
    return c == 2 * FileOpenInfoSectionCount;
}

void FileOpenInfoHandle::runMakeFileOpenInfoScript(const QString &argument) {
    const int status = DeviceCommands::instance().run(
        "/bin/sh", {DevicePaths::fileIndexScript(), QFile::encodeName(argument).toStdString()});
    if (status != 0) {
        qDebug() << " Create a file fail !!";
    }
}

int FileOpenInfoHandle::readDataBaseIntoFileInfo(QStringList scan) {
    qDebug() << "Read DataBase Start!!";
    const int result = rebuildFileOpenInfo(std::move(scan));
    qDebug() << "Read DataBase End!!";
    return result;
}

// The old index must be read before writeLinesToFile replaces it, since the opened markers are
// taken from it. The scan decides what is listed: an opened file missing from it drops out of the
// index.
int FileOpenInfoHandle::rebuildFileOpenInfo(QStringList scan) {
    QStringList fresh = std::move(scan);
    QStringList kept;
    collectKeptFileOpenInfoEntries(fileOpenInfoCategories, kept);
    carryOpenedMarkers(fresh, kept);
    writeLinesToFile(fresh, RecordPaths::fileOpenInfo());
    return 0;
}

// One reader serves all sections, so they must stand in table order; the first header not found
// ends the collection. kept grows by four lines an entry, the step carryOpenedMarkers relies on.
void FileOpenInfoHandle::collectKeptFileOpenInfoEntries(FileOpenInfoCategory *categories,
                                                        QStringList &kept) {
    kept.clear();
    InfoLines file(RecordPaths::fileOpenInfo());
    for (int k = 0; k < FileOpenInfoSectionCount; ++k) {
        if (!fileIndexSeek(file, categories[k].name)) {
            return;
        }
        const QString end = fileIndexEnd(categories[k].name);
        FileIndexEntry entry;
        while (fileIndexNextEntry(file, end, entry)) {
            if (entry.marker == QLatin1String("1")) {
                kept << entry.folder << entry.name << entry.marker << entry.fourth;
            }
        }
    }
}

void FileOpenInfoHandle::writeLinesToFile(const QStringList &lines, const QString &path) {
    InfoLines::writeText(path, InfoLines::joined(lines));
}

void FileOpenInfoHandle::readLinesFromFile(const QString &path, QStringList &lines) {
    InfoLines file(path);
    lines += file.lines();
}

int FileOpenInfoHandle::isEntryInSection(const QString &header, const QString &folder,
                                         const QString &name, const QStringList &index) {
    int i = index.indexOf(header);
    if (i < 0) {
        return 0;
    }
    const QString end = fileIndexEnd(header);
    for (++i; i < index.size(); i += 4) {
        if (index.at(i) == end) {
            return 0;
        }
        if (index.at(i) == folder && i + 1 < index.size() && index.at(i + 1) == name) {
            return 1;
        }
        // Covers a last entry without its fourth line: with the entry at 1 to 3 the end line
        // stands at 4, and a step of 4 would jump over it to 5.
        if (i + 3 < index.size() && index.at(i + 3) == end) {
            return 0;
        }
    }
    return 0;
}

// Puts one unopened entry per folder and name pair behind the first line equal to the header, in
// the order given. A surplus in the longer list is ignored, and without the header the index stays
// as it is.
void FileOpenInfoHandle::insertEntriesAfterSection(const QString &header,
                                                   const QStringList &folders,
                                                   const QStringList &names, QStringList &index) {
    const int h = index.indexOf(header);
    if (h < 0) {
        return;
    }
    QStringList entries;
    for (int j = 0; j < folders.size() && j < names.size(); ++j) {
        entries << folders.at(j) << names.at(j) << QStringLiteral("0") << QString();
    }
    QStringList result = index.mid(0, h + 1);
    result += entries;
    result += index.mid(h + 1);
    index = result;
}

// Does in the file what insertEntriesAfterSection does in memory, with one rewrite for the whole
// batch.
void FileOpenInfoHandle::insertFileOpenInfoEntries(const QString &header,
                                                   const QStringList &folders,
                                                   const QStringList &names) {
    InfoLines file(RecordPaths::fileOpenInfo());
    QString text;
    bool placed = false;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        InfoLines::append(text, line);
        if (!placed && line == header) {
            for (int i = 0; i < folders.size() && i < names.size(); ++i) {
                InfoLines::append(text, folders.at(i));
                InfoLines::append(text, names.at(i));
                InfoLines::append(text, QStringLiteral("0"));
                InfoLines::append(text, QString());
            }
            placed = true;
        }
    }
    file.rewrite(text);
}

void FileOpenInfoHandle::carryOpenedMarkers(QStringList &fresh, const QStringList &kept) {
    // The kept (folder, name) pairs in an open-addressed table keyed by the
    // hashes of their two lines, then one pass over the fresh index: the
    // first position of each kept pair gets the marker.
    int pairs = 0;
    for (int a = 0; a + 1 < kept.size(); a += 4) {
        ++pairs;
    }
    if (pairs == 0) {
        return;
    }
    std::size_t size = 16;
    // At least twice as many slots as pairs leaves half the table or more empty, so every probe
    // below reaches an empty slot and ends; 10 pairs get 32 slots. A power of two lets the mask
    // stand in for a division.
    while (size < static_cast<std::size_t>(pairs) * 2) {
        size *= 2;
    }
    const std::size_t mask = size - 1;
    std::vector<int> slotEntry(size, -1); // the kept line of the pair's folder
    std::vector<std::uint32_t> slotHash(size, 0);
    // Most lines of an index are names, markers and empty lines: the shape
    // of every kept folder (its length and first character) turns those away
    // before any hashing.
    std::bitset<4096> folderShapes;
    const QString marker = QStringLiteral("1");
    bool markerIsKept = false;
    // Distinct kept pairs still waiting for their line in the fresh index; at 0 the passes below
    // can stop early.
    int pending = 0;
    for (int a = 0; a + 1 < kept.size(); a += 4) {
        folderShapes.set(fileIndexLineShape(kept.at(a)));
        markerIsKept = markerIsKept || kept.at(a) == marker || kept.at(a + 1) == marker;
        const std::uint32_t hash =
            fileIndexPairHash(fileIndexLineHash(kept.at(a)), fileIndexLineHash(kept.at(a + 1)));
        std::size_t slot = hash & mask;
        bool known = false;
        while (slotEntry[slot] >= 0) {
            const int other = slotEntry[slot];
            if (slotHash[slot] == hash && kept.at(other) == kept.at(a) &&
                kept.at(other + 1) == kept.at(a + 1)) {
                // A pair kept twice, say from two sections, takes one slot and is counted once;
                // otherwise pending could not reach 0.
                known = true;
                break;
            }
            slot = (slot + 1) & mask;
        }
        if (!known) {
            slotEntry[slot] = a;
            slotHash[slot] = hash;
            ++pending;
        }
    }
    std::vector<bool> carried(size, false);
    // The marker at line i + 2 when the pair at i is kept.
    auto carryAt = [&](int i, std::uint32_t hash) {
        // Follows the same probe order as the filling loop, so an empty slot proves that the pair
        // is not kept. A carried slot is passed over, so only the first matching position is
        // marked. The caller ensures that line i + 2 exists.
        for (std::size_t slot = hash & mask; slotEntry[slot] >= 0; slot = (slot + 1) & mask) {
            const int a = slotEntry[slot];
            if (slotHash[slot] == hash && !carried[slot] && kept.at(a) == fresh.at(i) &&
                kept.at(a + 1) == fresh.at(i + 1)) {
                fresh[i + 2] = QStringLiteral("1");
                carried[slot] = true;
                --pending;
                return;
            }
        }
    };
    auto pairHashAt = [&fresh](int i) {
        return fileIndexPairHash(fileIndexLineHash(fresh.at(i)),
                                 fileIndexLineHash(fresh.at(i + 1)));
    };
    const int lines = fresh.size();
    // Setting line i + 2 to 1 changes the pairs that start at i + 1 and i + 2. The block pass
    // hashes lines before such changes, which is right only while no kept folder or name is itself
    // 1; here each pair is hashed after the changes before it.
    if (markerIsKept) {
        // A marker set may itself be part of a kept pair: line by line.
        for (int i = 0; i + 2 < lines && pending > 0; ++i) {
            if (folderShapes.test(fileIndexLineShape(fresh.at(i)))) {
                carryAt(i, pairHashAt(i));
            }
        }
        return;
    }
    // A block of lines at a time: their shapes, then the hashes of the
    // candidates, then the look-ups. The lines lie all over the memory; so
    // their reads overlap instead of waiting one after the other behind a
    // mispredicted test.
    constexpr int block = 256;
    int candidates[block];
    std::uint32_t hashes[block];
    for (int start = 0; start + 2 < lines && pending > 0; start += block) {
        // Ends two lines early so that i + 2 stays in range: with 600 lines the last block runs
        // from 512 to 597.
        const int stop = std::min(start + block, lines - 2);
        int found = 0;
        for (int i = start; i < stop; ++i) {
            // The index is stored each time but kept only when found moves on, which needs no
            // branch on the line's shape.
            candidates[found] = i;
            found += folderShapes.test(fileIndexLineShape(fresh.at(i))) ? 1 : 0;
        }
        for (int k = 0; k < found; ++k) {
            hashes[k] = pairHashAt(candidates[k]);
        }
        for (int k = 0; k < found && pending > 0; ++k) {
            carryAt(candidates[k], hashes[k]);
        }
    }
}

int FileOpenInfoHandle::searchFileOpenInfoSection(const QString &header, const QString &text,
                                                  QStringList &paths) {
    InfoLines file(RecordPaths::fileOpenInfo());
    if (!fileIndexSeek(file, header)) {
        return 0;
    }
    const QString end = fileIndexEnd(header);
    int result = 0;
    while (!file.atEnd()) {
        const QString folder = file.readLine();
        if (folder == end) {
            break;
        }
        const QString name = file.readLine();
        if (name.contains(text, Qt::CaseInsensitive)) {
            paths << folder + QLatin1Char('/') + name;
            result = 1;
        }
        file.readLine();
        if (file.readLine() == end) {
            break;
        }
    }
    return result;
}

int FileOpenInfoHandle::searchPackageList(const QString &text, QStringList &paths) {
    InfoLines file(RecordPaths::packageList());
    int result = 0;
    for (const QString &line : file.lines()) {
        // Only the part behind the last slash is compared: a search for news finds /a/news.vqk but
        // not /news/b.vqk.
        if (line.section(QLatin1Char('/'), -1, -1).contains(text, Qt::CaseInsensitive)) {
            paths << line;
            result = 1;
        }
    }
    return result;
}

QString FileOpenInfoHandle::readValueAfterKeyLine(const QString &path, const QString &key) {
    InfoLines file(path);
    if (!fileIndexSeek(file, key)) {
        return QString();
    }
    return file.readLine();
}

// Replaces the line behind each line equal to the key. A missing key adds nothing and the
// unchanged text is written back, so 1 tells that the rewrite succeeded, not that the key was
// there.
int FileOpenInfoHandle::writeValueAfterKeyLine(const QString &path, const QString &key,
                                               const QString &value) {
    InfoLines file(path);
    if (!file.isRead()) {
        return 0;
    }
    QString text;
    while (!file.atEnd()) {
        const QString line = file.readLine();
        InfoLines::append(text, line);
        if (line == key) {
            file.readLine();
            InfoLines::append(text, value);
        }
    }
    return file.rewrite(text) ? 1 : 0;
}
