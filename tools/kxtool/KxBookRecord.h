#ifndef KXBOOKRECORD_H
#define KXBOOKRECORD_H

#include <string>
#include <vector>

#include "KXSharedPtr.h"

class BookModel;
class BookRecord;
class FormatPlugin;

// What the description of a book gives, until the library's book record
// exists: the plug-ins see it only as an opaque BookRecord through the
// hooks kxInstallBookRecordHooks installs.
struct KxBookRecord {
    std::string path;
    std::string language;
    std::string encoding;
    std::string title;
    std::vector<std::string> authors;
    std::vector<std::string> tags;
    std::string seriesTitle;
    int seriesIndex = 0;

    BookRecord &asBookRecord();
};

// Lets the engine and the plug-ins read and write KxBookRecords, and gives
// the per-file options a store that is never saved, so that reading a book
// changes no file.
void kxInstallBookRecordHooks();

// Finds the plug-in that reads path and describes the book into record, as
// the library does; null after a message on standard error.
KXSharedPtr<FormatPlugin> kxDescribeBook(const std::string &path, KxBookRecord &record);

// Reads the described book into model through every reading pass, as the
// reading window does; false after a message on standard error.
bool kxReadBook(const KxBookRecord &record, BookModel &model);

#endif // KXBOOKRECORD_H
