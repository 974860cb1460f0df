// A file's kind as the reading window reads it from its name, apart from
// the opening itself: kxtool's layout program notes a book's kind without
// the window, the page view or the books database.

#include "OpenEbookKind.h"

namespace {

// The size limits above which a book of a kind counts as big.
constexpr long long OpenEbookBigHtml = 1299999;
constexpr long long OpenEbookBigFb2 = 1999999;
constexpr long long OpenEbookBigRtf = 999999;

} // namespace

OpenEbookKind openEbookKind(const QString &fileName, const QString &path, long long size,
                            bool kitEpub) {
    OpenEbookKind kind;
    const QString s4 = fileName.right(4).toLower();
    const QString s5 = fileName.right(5).toLower();
    auto is4 = [&s4](const char *suffix) { return s4 == QLatin1String(suffix); };
    auto is5 = [&s5](const char *suffix) { return s5 == QLatin1String(suffix); };
    if (is4(".pdf") || is5(".epub")) {
        if (!kitEpub && is5(".epub") && !path.contains(QLatin1String("Digital Editions"))) {
            kind.type = 0;
            kind.bigFile = size > OpenEbookBigHtml;
        } else {
            kind.type = 2;
        }
    } else if (is4(".txt") || is4(".tcr") || is4(".pdb") || is4(".oeb") || is4(".prc") ||
               is4(".opf")) {
        kind.type = 0;
    } else if (is4(".chm")) {
        kind.type = 0;
        kind.chmOrHtm = true;
        kind.bigFile = size > OpenEbookBigHtml;
    } else if (is4(".fb2")) {
        kind.type = 0;
        kind.bigFile = size > OpenEbookBigFb2;
        kind.fb2 = true;
    } else if (is4(".rtf")) {
        kind.type = 0;
        kind.bigFile = size > OpenEbookBigRtf;
    } else if (is4(".htm")) {
        kind.type = 0;
        kind.htm = true;
        kind.chmOrHtm = true;
        kind.bigFile = size > OpenEbookBigHtml;
    } else if (is4(".zip")) {
        kind.type = 0;
    } else if (is5(".html") || is5(".mobi")) {
        kind.type = 0;
    } else if (is5(".djvu") || is5(".iw44") || is4(".iw4") || is4(".djv")) {
        kind.type = 1;
        kind.bigFile = size > OpenEbookBigHtml;
    }
    return kind;
}
