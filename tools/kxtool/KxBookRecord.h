#ifndef KXBOOKRECORD_H
#define KXBOOKRECORD_H

#include <string>

#include "KXSharedPtr.h"

class BookModel;
class BookRecord;
class FormatPlugin;

// Lets the engine and the plug-ins read and write the library's book
// records through the accessors the program installs, and gives the
// per-file options a store that is never saved, so that reading a book
// changes no file.
void kxInstallBookRecordHooks();

// Finds the plug-in that reads path and describes the book into a new
// record, as the library does; the plug-in is null after a message on
// standard error.
KXSharedPtr<FormatPlugin> kxDescribeBook(const std::string &path, KXSharedPtr<BookRecord> &record);

// Reads the described book into model through every reading pass, as the
// reading window does; false after a message on standard error.
bool kxReadBook(const BookRecord &record, BookModel &model);

// When the model read is cut (the book ran past the engine's bound), says
// so on standard error, naming the bound: what the tools print is what the
// device shows, so their status stays 0, but the cut is never silent.
void kxReportCut(const BookRecord &record, const BookModel &model);

#endif // KXBOOKRECORD_H
