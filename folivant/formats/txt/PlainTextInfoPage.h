#ifndef PLAINTEXTINFOPAGE_H
#define PLAINTEXTINFOPAGE_H

#include <string>

#include "FormatInfoPage.h"
#include "KXInputStream.h"
#include "KXSharedPtr.h"
#include "PlainTextFormatOptions.h"

class KXOptionsDialog;
class KXSimpleSpinOptionEntry;

// The plain-text layout options of one book file as a tab of the
// book-information dialog: how lines become paragraphs, the indentation that
// still counts as none and, when the format builds its contents from the
// text, the section rule. The plain-text, TCR, Palm and HTML formats show it.
class PlainTextInfoPage : public FormatInfoPage {
public:
    // Adds the entries to a new tab of key tabKey. A file whose layout was
    // never detected is detected first, so the page shows what reading the
    // file will use. A format that decodes its file hands the stream of its
    // text: the layout is that of the text, not of the file's bytes.
    PlainTextInfoPage(KXOptionsDialog &dialog, const std::string &filePath,
                      const std::string &tabKey, bool withContentsEntries,
                      KXSharedPtr<KXInputStream> textStream = KXSharedPtr<KXInputStream>());

    PlainTextFormatOptions formatOptions;
    // Owned by the dialog's tab; the page only shows and hides them.
    KXSimpleSpinOptionEntry *ignoredIndentEntry = nullptr;
    // Null when the contents entries are not shown.
    KXSimpleSpinOptionEntry *emptyLinesEntry = nullptr;
};

#endif // PLAINTEXTINFOPAGE_H
