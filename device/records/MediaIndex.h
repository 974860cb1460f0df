#ifndef MEDIAINDEX_H
#define MEDIAINDEX_H

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The media index: every book, song, picture, bookmark file and store note
// found on the card (/mnt/mmc) and the flash (/mnt/flash), sorted by their
// pinyin key and grouped into the five sections of the file index. The
// rebuild hands it to the file index, which carries the opened markers of
// the files it already knew.
class MediaIndex {
public:
    // The sections, in the order the index lists them.
    enum Section {
        StoreSection = 0,
        BooksSection,
        MusicSection,
        PicturesSection,
        BookmarksSection
    };
    static constexpr int SectionCount = 5;
    // The section of an extension (letter case ignored): -1 for an
    // extension the index leaves out (audio it cannot play, unknown ones).
    static int sectionOfExtension(const QString &extension);
    static const char *sectionHeader(int section);

    // Appends the path of every entry below the folder that is not a folder
    // itself, depth first, each folder's entries in the order the file
    // system delivers them; links are not followed. hostFolder is where the
    // walk reads, deviceFolder the name the paths start with.
    static void listFilesRecursively(const std::string &hostFolder, const std::string &deviceFolder,
                                     std::vector<std::string> &out);

    // The sections for a list of device paths (card first, then flash).
    static QStringList sectionsFor(const std::vector<std::string> &paths);
    // Walks both storages below the device root into the sections.
    static QStringList buildMediaIndex();
    // Writes the file index from a fresh walk; what the index rebuild answers.
    static int rebuild();
};

#endif // MEDIAINDEX_H
