#ifndef KXBOOKMODELHOOKS_H
#define KXBOOKMODELHOOKS_H

#include <string>

class BookModel;
class BookRecord;
class KXFile;

// What the book model and the book reader read and write of the layers
// above the engine: the library's book record, the format plug-in
// registry, the device's reading window (its per-book flags and the main
// model's row size) and the plain-text reader (its contents counters). The
// engine cannot name those layers, so each installs its pointers here when
// it starts. A field left empty answers the neutral value its comment
// gives, which is how a run without those layers behaves. The open book's
// device font and width tables come from KXViewHooks, whether the book is
// of the HTML family from KXTextStyleHooks.
struct KXBookModelHooks {
    // The book record's file path and language code. Empty: "".
    std::string (*bookFilePath)(const BookRecord &book) = nullptr;
    std::string (*bookLanguage)(const BookRecord &book) = nullptr;

    // The format plug-in registry: the first plug-in that accepts the file
    // (not strict) reads it into the model. Answers false when no plug-in
    // accepts the file; what the plug-in's reading answers is not looked
    // at. Empty: no plug-in, so a model stays empty.
    bool (*readWithPlugin)(const KXFile &file, BookModel &model) = nullptr;

    // MainModelRowSize, set by the reading window before a book model is
    // built. Empty, or not positive: DEFAULT_MAIN_ROW_SIZE.
    const int *mainModelRowSize = nullptr;
    static constexpr int DEFAULT_MAIN_ROW_SIZE = 8192;

    // Fb2BookFlag: 1 while a FictionBook 2 book is opened. Empty: 0.
    const unsigned char *fb2BookFlag = nullptr;

    // The plain-text reader's flag and contents counters. Its flag
    // (PlainTextBookFlag) is 1 while it reads a book; ContentsEntryCount is
    // the global it also installs in KXApplicationHooks::plainTextContentsCount.
    // Empty flag: 0; an empty counter is neither read nor written.
    const unsigned char *plainTextBookFlag = nullptr;
    int *contentsEntryCount = nullptr;  // ContentsEntryCount
    const int *textLineCount = nullptr; // TextLineCount
    int *lastContentsLine = nullptr;    // LastContentsLine
    int *contentsEntryAdded = nullptr;  // ContentsEntryAdded

    // The one set of hooks of the program.
    static KXBookModelHooks &installed();

    // The helpers below read the installed hooks with their neutral values.
    static std::string filePathOf(const BookRecord *book);
    static std::string languageOf(const BookRecord *book);
    static int mainRowSize();
    static bool isFb2Book();
    static bool isPlainTextBook();
};

#endif // KXBOOKMODELHOOKS_H
