#ifndef KXBOOKRECORD_H
#define KXBOOKRECORD_H

#include <string>
#include <vector>

class BookRecord;

// What the description of a book gives, until the library's book record
// exists: the plug-ins see it only as an opaque BookRecord through the
// hooks kxInstallBookRecordHooks installs.
struct KxBookRecord {
    std::string path;
    std::string language;
    std::string encoding;
    std::string title;
    std::vector<std::string> authors;

    BookRecord &asBookRecord();
};

// Lets the engine and the plug-ins read and write KxBookRecords.
void kxInstallBookRecordHooks();

#endif // KXBOOKRECORD_H
