#ifndef PATHHELPERS_H
#define PATHHELPERS_H

#include <string>

// Readers resolve the relative references of a book against the folder
// (or archive folder) of the file that holds them.

// The last name of the path: "b.fb2" for both /m/books/b.fb2 and
// /m/x.zip:dir/b.fb2.
std::string archiveEntryName(const std::string &path);
// Everything before that name: "/m/books/", "/m/x.zip:dir/", or
// "/m/x.zip:" for a member at the top of the archive.
std::string archiveDirectoryPrefix(const std::string &path);

// Percent escapes (a '%' and two more characters, read as hexadecimal the
// way strtol reads them) turned back into bytes; anything else is copied.
std::string decodePercentEscapes(const std::string &text);

// The file an internal link of the book at bookPath refers to: the target
// without its "#fragment", percent escapes decoded, below the book's own
// folder. "" when the link could reach a file outside that folder or
// archive: an absolute path, a ".." step, a NUL byte, or no path at all.
std::string resolveBookLink(const std::string &bookPath, const std::string &target);

// directoryPrefix + reference when the reference, already decoded, stays
// inside the book: inside its archive when the prefix names an archive
// folder ("book.epub:OEBPS/text/" lets "../img/a.png" through), inside
// the prefix's folder otherwise. "" for an absolute reference, a NUL byte,
// or ".." steps that climb out. The joined path keeps its ".." steps.
std::string resolveInsideBook(const std::string &directoryPrefix, const std::string &reference);

#endif // PATHHELPERS_H
