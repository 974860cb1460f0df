/*
 * Builds the file index from what lies on the card and the internal flash, and hands it to
 * fileOpenInfoHandle. listFilesRecursively collects paths as bytes; sectionsFor drops the store's
 * folders, sorts the rest, gives each file a section by its extension and writes the sections out
 * as lines. A file record is four lines: folder, name, "0" and an empty line. Folders are opened
 * by their host path but recorded by their device path, so the two must be passed down together.
 */
#include "MediaIndex.h"

#include <QDebug>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "DeviceRoot.h"
#include "FileNameCodec.h"
#include "FileOpenInfoHandle.h"
#include "PinyinSortKey.h"

namespace {

struct MediaIndexExtension {
    const char *extension;
    int section;
};

// The first matching row counts; -1 rows are known and left out.
const MediaIndexExtension mediaExtensionTable[] = {
    {"pdf", MediaIndex::BooksSection},
    {"txt", MediaIndex::BooksSection},
    {"chm", MediaIndex::BooksSection},
    {"html", MediaIndex::BooksSection},
    {"fb2", MediaIndex::BooksSection},
    {"mp3", MediaIndex::MusicSection},
    {"jpg", MediaIndex::PicturesSection},
    {"bmp", MediaIndex::PicturesSection},
    {"png", MediaIndex::PicturesSection},
    {"tiff", MediaIndex::PicturesSection},
    {"gif", MediaIndex::PicturesSection},
    {"djvu", MediaIndex::BooksSection},
    {"epub", MediaIndex::BooksSection},
    {"rtf", MediaIndex::BooksSection},
    {"tcr", MediaIndex::BooksSection},
    {"pdb", MediaIndex::BooksSection},
    {"prc", MediaIndex::BooksSection},
    {"mobi", MediaIndex::BooksSection},
    {"iw44", MediaIndex::BooksSection},
    {"iw4", MediaIndex::BooksSection},
    {"djv", MediaIndex::BooksSection},
    {"oeb", MediaIndex::BooksSection},
    {"htm", MediaIndex::BooksSection},
    {"opf", MediaIndex::BooksSection},
    {"bmk", MediaIndex::BookmarksSection},
    {"wav", -1},
    {"wma", -1},
    {"ape", -1},
    {"ogg", -1},
    {"flac", -1},
    {"note", MediaIndex::StoreSection},
    {"zip", MediaIndex::BooksSection},
};

// Indexed by section number, so the order here must follow the section constants of MediaIndex.
// The strings are written into the index as they stand, and again after "End".
const char *const mediaIndexHeaders[MediaIndex::SectionCount] = {
    "VQ Book Store:", "Books:", "Music:", "Pictures:", "Booksmarks:"};

// The store's own book folders on either medium; a plain prefix test.
bool mediaIndexInStoreFolder(const std::string &path) {
    // Built once, at the first call, from the mount points; the paths tested must therefore be
    // device paths, not host paths. A sibling folder whose name merely begins the same way is left
    // out too.
    static const std::string card = DeviceRoot::sdCardMountPoint() + "/QuilloVQC";
    static const std::string flash = DeviceRoot::flashMountPoint() + "/QuilloVQC";
    return path.compare(0, card.size(), card) == 0 || path.compare(0, flash.size(), flash) == 0;
}

// Cover pictures that the shelves keep beside the books. Each such name
// holds ".bmp" or ".png": a name without either is none, found in one pass.
bool mediaIndexIsCover(const QString &name) {
    const QChar *c = name.constData();
    bool picture = false;
    for (int i = 0; i + 3 < name.size() && !picture; ++i) {
        picture = c[i] == QLatin1Char('.') &&
                  ((c[i + 1] == QLatin1Char('p') && c[i + 2] == QLatin1Char('n') &&
                    c[i + 3] == QLatin1Char('g')) ||
                   (c[i + 1] == QLatin1Char('b') && c[i + 2] == QLatin1Char('m') &&
                    c[i + 3] == QLatin1Char('p')));
    }
    return picture &&
           (name.contains(QLatin1String("quillocover.bmp")) ||
            name.contains(QLatin1String(".pdf.png")) || name.contains(QLatin1String(".epub.png")));
}

// The section of the extension's characters; an ASCII one is matched in
// small letters against the table without the toolkit's case folding,
// which for ASCII letters gives the same.
int mediaIndexSectionOf(const QChar *extension, int length) {
    char small[8];
    // At most seven characters fit beside the closing NUL. Longer extensions take the general
    // comparison below.
    bool ascii = length < static_cast<int>(sizeof small);
    for (int i = 0; i < length && ascii; ++i) {
        const ushort u = extension[i].unicode();
        // A NUL inside the extension would end the strcmp early and let "pdf", NUL, "x" pass for
        // "pdf", so it is sent to the general comparison as well.
        ascii = u != 0 && u < 0x80;
        small[i] = static_cast<char>(u >= 'A' && u <= 'Z' ? u + 0x20 : u);
    }
    if (!ascii) {
        return MediaIndex::sectionOfExtension(QString(extension, length));
    }
    small[length] = '\0';
    for (const MediaIndexExtension &row : mediaExtensionTable) {
        if (std::strcmp(small, row.extension) == 0) {
            return row.section;
        }
    }
    return -1;
}

} // namespace

// Gives -1 both for an extension the table lacks and for one it lists as left out; callers cannot
// tell them apart.
int MediaIndex::sectionOfExtension(const QString &extension) {
    for (const MediaIndexExtension &row : mediaExtensionTable) {
        if (extension.compare(QLatin1String(row.extension), Qt::CaseInsensitive) == 0) {
            return row.section;
        }
    }
    return -1;
}

const char *MediaIndex::sectionHeader(int section) {
    return section >= 0 && section < SectionCount ? mediaIndexHeaders[section] : "";
}

// Appends to out every entry that is not a folder, links included, without following them. A
// folder that cannot be opened adds nothing and the walk goes on with the others.
void MediaIndex::listFilesRecursively(const std::string &hostFolder,
                                      const std::string &deviceFolder,
                                      std::vector<std::string> &out) {
    DIR *dir = opendir(hostFolder.c_str());
    if (dir == nullptr) {
        qDebug("Can't open directory: %s", deviceFolder.c_str());
        return;
    }
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            // Some file systems do not say; ask without following a link.
            struct stat info;
            folder = lstat((hostFolder + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        if (!folder) {
            out.push_back(deviceFolder + "/" + name);
        } else if (name != "." && name != "..") {
            // Both paths grow by the same name, keeping them in step. The parent's directory stays
            // open during the call, so one handle is held for each level of depth.
            listFilesRecursively(hostFolder + "/" + name, deviceFolder + "/" + name, out);
        }
    }
    closedir(dir);
}

QStringList MediaIndex::sectionsFor(const std::vector<std::string> &paths) {
    QStringList candidates;
    candidates.reserve(static_cast<int>(paths.size()));
    for (const std::string &path : paths) {
        if (!mediaIndexInStoreFolder(path)) {
            candidates << FileNameCodec::fromBytes(path);
        }
    }
    QStringList positions;
    // The order candidates has after this call is the order within each section, since the loops
    // below go through it by index.
    PinyinSortKey::sortFileListByPinyin(candidates, positions);

    // Each file's section first, then the index written section by section
    // straight into its one list.
    std::vector<int> sectionOf(static_cast<std::size_t>(candidates.size()), -1);
    // These vectors run parallel to candidates. A file skipped below keeps section -1, which no
    // pass of the writing loop matches.
    std::vector<int> slashOf(sectionOf.size(), -1);
    std::vector<QString> names(sectionOf.size());
    int listed = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        const QString &path = candidates.at(i);
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        QString name = path.mid(slash + 1);
        if (mediaIndexIsCover(name)) {
            continue;
        }
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // Leaves out names without a dot and names whose only dot comes first, such as ".pdf".
        if (dot <= 0) {
            continue;
        }
        const int section = mediaIndexSectionOf(name.constData() + dot + 1, name.size() - dot - 1);
        sectionOf[static_cast<std::size_t>(i)] = section;
        slashOf[static_cast<std::size_t>(i)] = slash;
        // The name is moved only after its extension has been read, because the move may empty it.
        names[static_cast<std::size_t>(i)] = std::move(name);
        listed += section >= 0 ? 1 : 0;
    }
    QStringList out;
    // Four lines for each listed file and four for each section: its header, its end mark and two
    // empty lines. Ten files in five sections make 60.
    out.reserve(listed * 4 + SectionCount * 4);
    const QString opened = QStringLiteral("0");
    // One pass over all candidates per section; a section without files still gets its header and
    // end mark.
    for (int s = 0; s < SectionCount; ++s) {
        out << QLatin1String(mediaIndexHeaders[s]);
        for (int i = 0; i < candidates.size(); ++i) {
            if (sectionOf[static_cast<std::size_t>(i)] != s) {
                continue;
            }
            // For "/x/a/b.pdf" the slash is at 4, which gives the folder "/x/a" and the name
            // "b.pdf".
            out << candidates.at(i).left(slashOf[static_cast<std::size_t>(i)])
                << names[static_cast<std::size_t>(i)] << opened << QString();
        }
        // Two empty lines close a section, one an element: an element is
        // one line of the file, and one holding a line feed is a name's.
        out << QLatin1String("End") + QLatin1String(mediaIndexHeaders[s]) << QString() << QString();
    }
    return out;
}

// A medium that cannot be opened simply contributes no files; with neither readable the result
// holds only the empty sections.
QStringList MediaIndex::buildMediaIndex() {
    std::vector<std::string> paths;
    listFilesRecursively(DeviceRoot::sdCard(), DeviceRoot::sdCardMountPoint(), paths);
    listFilesRecursively(DeviceRoot::flash(), DeviceRoot::flashMountPoint(), paths);
    return sectionsFor(paths);
}

// Walks both media anew at each call and passes on the handle's own result.
int MediaIndex::rebuild() {
    return fileOpenInfoHandle.readDataBaseIntoFileInfo(buildMediaIndex());
}
