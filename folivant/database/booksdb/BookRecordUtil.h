#ifndef BOOKRECORDUTIL_H
#define BOOKRECORDUTIL_H

#include <map>
#include <string>
#include <vector>

#include "BookRecord.h"
#include "TagRecord.h"

class KXFile;

// How the library and the reading application obtain the record of a
// file: the stored one while it can be trusted, else a fresh one that the
// file's plug-in describes and that is stored at once.

void closeBooksDatabase();
void rememberFileSize(const KXFile &file);
bool isFileSizeUnchanged(const KXFile &file);
bool isBookRecordComplete(const BookRecord &book);
KXSharedPtr<BookRecord> readStoredBook(const std::string &path);
// With loadSettings the file's reading settings become the open book's
// (DeviceReadingSettings and the window's page); a record wanted only for
// a list (the library's rebuild, the recent books) leaves them alone.
KXSharedPtr<BookRecord> getBookForFile(const std::string &path, bool checkFile,
                                       bool loadSettings = true);
// The same with the record the file's plug-in made beforehand
// (BookRecord::createForFile; null when it could not describe the file):
// the library's scan describes its new books outside any transaction, so
// that the books database stays writable while it reads them.
KXSharedPtr<BookRecord> getBookForFile(const std::string &path, bool checkFile, bool loadSettings,
                                       const KXSharedPtr<BookRecord> &described);
bool getBooksForFiles(std::map<std::string, KXSharedPtr<BookRecord>> &books, bool checkFiles);
bool getRecentBooks(std::vector<KXSharedPtr<BookRecord>> &books);

// Archive entry lists, the removal check and tag edits of one book.
void storeArchiveEntryNames(const KXFile &file);
void listArchiveEntryNames(const std::string &path, std::vector<std::string> &names);
bool canRemoveBookFile(const std::string &path);
void cloneBookTag(const KXSharedPtr<BookRecord> &book, const KXSharedPtr<TagRecord> &tag,
                  const KXSharedPtr<TagRecord> &newTag, bool includeSubTags);
void renameBookTag(const KXSharedPtr<BookRecord> &book, const KXSharedPtr<TagRecord> &tag,
                   const KXSharedPtr<TagRecord> &newTag, bool includeSubTags);
void addBookTag(const KXSharedPtr<BookRecord> &book, const KXSharedPtr<TagRecord> &tag);
void removeAllBookTags(const KXSharedPtr<BookRecord> &book);

#endif // BOOKRECORDUTIL_H
