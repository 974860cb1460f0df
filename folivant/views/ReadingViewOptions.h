#ifndef READINGVIEWOPTIONS_H
#define READINGVIEWOPTIONS_H

#include <map>
#include <string>

#include "KXBooleanOption.h"
#include "KXColorOption.h"
#include "KXIntegerRangeOption.h"
#include "KXSharedPtr.h"

// The settings every reading view shares: the page margins, the named
// colours of the background, the text, the hyperlink kinds, the selection
// and the tree lines, and the reader's scrolling and tap settings. One
// object for the program, made on first use: the reading application, its
// options dialog and the views that act on a tap all read and write these
// objects, so a change made in one is seen by the others at once.
class ReadingViewOptions {
public:
    // Categories of the options store the reading application adds to the
    // framework's: per-book settings and the search options.
    static const std::string BooksCategory;  // "books"
    static const std::string SearchCategory; // "search"

    static ReadingViewOptions &instance();

    ReadingViewOptions();
    ReadingViewOptions(const ReadingViewOptions &) = delete;
    ReadingViewOptions &operator=(const ReadingViewOptions &) = delete;

    // The option of a colour name the text engine asks for; any other name
    // (compared exactly) gives the regular text colour.
    KXColorOption &colorOption(const std::string &name);

    KXIntegerRangeOption leftMarginOption;
    KXIntegerRangeOption rightMarginOption;
    KXIntegerRangeOption topMarginOption;
    KXIntegerRangeOption bottomMarginOption;
    KXColorOption backgroundColorOption;
    KXColorOption regularTextColorOption;

    // Category "options": scrolling by keys, taps on the page, and whether
    // a single tap on a word asks the dictionary.
    KXIntegerRangeOption scrollDelayOption;
    KXIntegerRangeOption linesToScrollOption;
    KXIntegerRangeOption linesToKeepOption;
    KXBooleanOption tapScrollingOption;
    KXBooleanOption fingerOnlyOption;
    KXBooleanOption singleClickOption;

private:
    std::map<std::string, KXSharedPtr<KXColorOption>> myColorOptions;
};

#endif // READINGVIEWOPTIONS_H
