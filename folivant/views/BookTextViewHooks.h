#ifndef BOOKTEXTVIEWHOOKS_H
#define BOOKTEXTVIEWHOOKS_H

#include <string>

#include "ReadingPosition.h"

// What the book text view asks of the reading application and the reading
// window above it. The application installs the first three when it is
// made, the reading window the bookmark. An empty entry answers as stated.
struct BookTextViewHooks {
    // Folivant::followInternalHyperlink. Empty: links are not followed.
    void (*followInternalHyperlink)(const std::string &id, const std::string &type) = nullptr;
    // Folivant::isDictionarySupported. Empty: no look-up.
    bool (*isDictionarySupported)() = nullptr;
    // Folivant::openInDictionary. Empty: nothing.
    void (*openInDictionary)(const std::string &text) = nullptr;
    // The bookmark a book is being opened at (BookmarkParagraph,
    // BookmarkWord, BookmarkChar) while OpenAtBookmarkFlag is set. Empty:
    // no bookmark; the book opens at its saved position.
    bool (*openingBookmark)(ReadingPosition &position) = nullptr;

    static BookTextViewHooks &installed();
};

#endif // BOOKTEXTVIEWHOOKS_H
