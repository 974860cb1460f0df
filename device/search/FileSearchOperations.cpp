/*
 * Finds files for a search term in two ways: by walking a folder tree, and by reading the record
 * files that list books, pictures, music, bookmarks, recent files, favourites and packages.
 * searchForMenu picks the way from the menu kind, and every path ends in the same folded
 * comparison, so letter case is treated alike throughout. Results are appended to the caller's
 * list as byte-form paths; the list is not emptied here, so a caller who wants a fresh result
 * clears it first.
 */
#include "FileSearchOperations.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DeviceRoot.h"
#include "FileNameCodec.h"
#include "InfoLines.h"
#include "MenuTextInput.h"
#include "RecordPaths.h"

namespace {

// A name's bytes read as the File Explorer reads them, every letter folded
// to one case: a Cyrillic or Polish capital finds its small letter too.
QString fileSearchFolded(const char *bytes, size_t size) {
    return FileNameCodec::fromBytes(std::string(bytes, size)).toCaseFolded();
}

struct FileSearchWalk {
    QString term; // folded
    QStringList *found;
    bool any = false;

    // Searches one folder and, through recursion, those below it. The host path is the one opened
    // and the shown path the one reported; both grow by the same name at each level, so they keep
    // naming the same folder. A folder that can't be opened is passed over and the search goes on.
    void walk(const std::string &host, const QByteArray &shown) {
        DIR *dir = ::opendir(host.c_str());
        if (dir == nullptr) {
            return;
        }
        std::vector<std::string> folders;
        std::vector<std::string> files;
        while (const dirent *entry = ::readdir(dir)) {
            const char *name = entry->d_name;
            // Hidden entries (and "." and "..") are not listed.
            if (name[0] == '.') {
                continue;
            }
            unsigned char type = entry->d_type;
            // Some file systems leave the entry type unknown, and for a link the type says nothing
            // of its target, so both are settled by stat, which follows links. A link whose target
            // is gone fails here and is left out.
            if (type == DT_UNKNOWN || type == DT_LNK) {
                struct stat st;
                const std::string path = host + '/' + name;
                if (::stat(path.c_str(), &st) != 0) {
                    continue;
                }
                // A link is listed as what it names, but a linked folder is
                // not entered: a loop must not hang the search.
                if (S_ISDIR(st.st_mode)) {
                    type = entry->d_type == DT_LNK ? DT_UNKNOWN : DT_DIR;
                } else {
                    type = DT_REG;
                }
            }
            if (type == DT_DIR) {
                folders.emplace_back(name);
            } else if (type != DT_UNKNOWN) {
                // After the stat above, the unknown type is left only on linked folders, so this
                // test drops them from both lists.
                files.emplace_back(name);
            }
        }
        ::closedir(dir);
        // readdir promises no order, so sorting is what makes repeated searches list results
        // alike. The order is by byte value: "Zoo" comes before "apple", and names starting with a
        // non-ASCII letter come after both.
        std::sort(folders.begin(), folders.end());
        std::sort(files.begin(), files.end());
        for (const std::string &name : folders) {
            walk(host + '/' + name, shown + '/' + QByteArray(name.data(), int(name.size())));
        }
        for (const std::string &name : files) {
            if (fileSearchFolded(name.data(), name.size()).contains(term)) {
                *found << QString::fromLatin1(shown + '/' +
                                              QByteArray(name.data(), int(name.size())));
                any = true;
            }
        }
    }
};

// Text read from the record files goes through menuByteForm first, because matches takes names in
// byte form; the term is already in that form.
bool fileSearchNameMatches(const QString &utf8Name, const QString &term) {
    return FileSearchOperations::matches(menuByteForm(utf8Name), term);
}

QString fileSearchJoined(const QString &folder, const QString &name) {
    return menuByteForm(folder) + QLatin1Char('/') + menuByteForm(name);
}

// Records of recordLines lines, folder and name first, up to the end.
bool fileSearchRecords(const QString &path, int recordLines, const QString &term,
                       QStringList &found) {
    InfoLines file(path);
    bool any = false;
    while (file.isRead() && !file.atEnd()) {
        const QString folder = file.readLine();
        const QString name = file.readLine();
        // The folder and name lines are read already, so only the rest of the record is skipped:
        // three lines of a five-line record, two of a four-line one. A wrong recordLines would
        // shift all later records, and a folder would be compared as a name.
        file.skip(recordLines - 2);
        if (fileSearchNameMatches(name, term)) {
            found << fileSearchJoined(folder, name);
            any = true;
        }
    }
    return any;
}

} // namespace

// In byte form each character is one byte, so toLatin1 gives back the name's original bytes for
// decoding. An empty term occurs in every name and so matches them all.
bool FileSearchOperations::matches(const QString &name, const QString &term) {
    const QByteArray n = name.toLatin1();
    const QByteArray t = term.toLatin1();
    return fileSearchFolded(n.constData(), size_t(n.size()))
        .contains(fileSearchFolded(t.constData(), size_t(t.size())));
}

bool FileSearchOperations::searchHostFolder(const QByteArray &hostFolder,
                                            const QString &shownFolder, const QString &term,
                                            QStringList &found) {
    const QByteArray t = term.toLatin1();
    // The term is folded once here rather than again for each file the walk meets.
    FileSearchWalk walk{fileSearchFolded(t.constData(), size_t(t.size())), &found};
    walk.walk(hostFolder.toStdString(), shownFolder.toLatin1());
    return walk.any;
}

bool FileSearchOperations::searchFolderFiles(const QString &folder, const QString &term,
                                             QStringList &found) {
    // Only the folder to open is mapped to the host; the device folder is passed on as it is, so
    // the results stay device paths.
    const std::string host = DeviceRoot::map(folder.toLatin1().toStdString());
    return searchHostFolder(QByteArray::fromStdString(host), folder, term, found);
}

bool FileSearchOperations::searchCategoryFiles(const QString &category, const QString &term,
                                               QStringList &found) {
    InfoLines file(RecordPaths::fileOpenInfo());
    // The empty loop reads up to and including the section's heading. If the heading isn't there
    // it runs to the end of the file, the loop below doesn't start and the result is false.
    while (file.isRead() && !file.atEnd() && file.readLine() != category) {
    }
    // A section closes with its heading after "End": "Books:" runs up to "EndBooks:". The mark
    // stands where a record's folder line would, so it is looked for before the name is read.
    const QString end = QStringLiteral("End") + category;
    bool any = false;
    while (file.isRead() && !file.atEnd()) {
        const QString folder = file.readLine();
        if (folder == end) {
            break;
        }
        const QString name = file.readLine();
        file.skip(2);
        if (fileSearchNameMatches(name, term)) {
            found << fileSearchJoined(folder, name);
            any = true;
        }
    }
    return any;
}

// The term is compared with the book's header, not with the file names in its records. A matching
// book gives one result however many bookmarks it has, taken from its first record.
bool FileSearchOperations::searchBookmarkBooks(const QString &term, QStringList &found) {
    InfoLines file(RecordPaths::bookmarksInfo());
    bool any = false;
    while (file.isRead() && !file.atEnd()) {
        const QString header = file.readLine();
        if (header.isEmpty()) {
            break;
        }
        const QString end = QStringLiteral("End") + header;
        const bool wanted = fileSearchNameMatches(header, term);
        bool first = true;
        while (!file.atEnd()) {
            const QString folder = file.readLine();
            if (folder == end) {
                break;
            }
            const QString name = file.readLine();
            file.skip(2);
            // Later records are still read, though they add nothing, because only reading on leads
            // to the book's end mark and the next header.
            if (first && wanted) {
                found << fileSearchJoined(folder, name);
                any = true;
            }
            first = false;
        }
        // One more line follows each end mark. Left unread, it would be taken for the next book's
        // header.
        file.readLine();
    }
    return any;
}

bool FileSearchOperations::searchRecentFiles(const QString &term, QStringList &found) {
    return fileSearchRecords(RecordPaths::recentFileInfo(), 5, term, found);
}

bool FileSearchOperations::searchFavouriteFiles(const QString &term, QStringList &found) {
    return fileSearchRecords(RecordPaths::favouritesFileInfo(), 4, term, found);
}

bool FileSearchOperations::searchPackageList(const QString &term, QStringList &found) {
    InfoLines file(RecordPaths::packageList());
    bool any = false;
    for (const QString &line : file.lines()) {
        if (line.isEmpty()) {
            continue;
        }
        const QString path = menuByteForm(line);
        // Only the part after the last slash is compared, so a term that occurs just in a folder's
        // name doesn't bring up everything inside it.
        if (matches(path.section(QLatin1Char('/'), -1), term)) {
            found << path;
            any = true;
        }
    }
    return any;
}

// A kind not listed here, or a shelf status without a search of its own, leaves the results as
// they were. Kind 30 is the one case that looks at shelfStatus, and kind 0 the one that looks at
// storage, where any value but 1 means the flash.
void FileSearchOperations::searchForMenu(int menuKind, int storage, int shelfStatus,
                                         const QString &term, QStringList &found) {
    switch (menuKind) {
    case 0:
        searchFolderFiles(QString::fromStdString(storage == 1 ? DeviceRoot::sdCardMountPoint()
                                                              : DeviceRoot::flashMountPoint()),
                          term, found);
        break;
    case 1:
        searchCategoryFiles(QStringLiteral("Music:"), term, found);
        break;
    case 5:
        searchBookmarkBooks(term, found);
        break;
    case 6:
        searchCategoryFiles(QStringLiteral("Pictures:"), term, found);
        break;
    case 8:
        searchCategoryFiles(QStringLiteral("Books:"), term, found);
        break;
    case 9:
        searchRecentFiles(term, found);
        break;
    case 22:
        searchFavouriteFiles(term, found);
        break;
    case 23:
        searchPackageList(term, found);
        break;
    case 30:
        if (shelfStatus == 1) {
            searchCategoryFiles(QStringLiteral("Books:"), term, found);
        } else if (shelfStatus == 6 || shelfStatus == 29 || shelfStatus == 30) {
            searchPackageList(term, found);
        }
        break;
    default:
        break;
    }
}

QString FileSearchOperations::displayFolder(const QString &folder) {
    // The prefix is compared as it stands, as the storages' names are.
    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint());
    const QString flash = QString::fromStdString(DeviceRoot::flashMountPoint());
    // The mount point and the slash after it are cut off: were the card mounted at "/mnt/card",
    // "/mnt/card/Books" would become "/sd/Books". The mount point itself has nothing after it and
    // gives just "/sd/".
    if (folder.startsWith(card)) {
        return QStringLiteral("/sd/") +
               (folder.size() > card.size() ? folder.mid(card.size() + 1) : QString());
    }
    if (folder.startsWith(flash)) {
        return QStringLiteral("/flash/") +
               (folder.size() > flash.size() ? folder.mid(flash.size() + 1) : QString());
    }
    return QString();
}
