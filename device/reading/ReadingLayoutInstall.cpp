#include "ReadingLayoutInstall.h"

#include <QFileInfo>

#include "DeviceReadingSettings.h"
#include "KXBookModelHooks.h"
#include "KXPageHooks.h"
#include "KXTextStyleHooks.h"
#include "KXViewHooks.h"
#include "OpenEbookKind.h"
#include "ReadingRowSize.h"
#include "ReadingWindowGlobals.h"

unsigned char DecodeExitFlag = 0;
// The open book's kind and size, which the layout reads: defined beside
// the layout's installer, so that a program that lays books out without
// the window needs none of the window's other state.
int32_t TextModelRowSize = 0;
uint8_t Fb2FileFlag = 0;
uint8_t HtmFileFlag = 0;
uint8_t ChmOrHtmFileFlag = 0;

void installReadingLayout(const ContentsModel *(*contents)()) {
    // The kind of the book being opened: a FictionBook entry takes the first
    // text of its title only, and the contents of an HTML or CHM book are
    // set smaller and cut wider. Without them a long FictionBook title fills
    // two rows of the contents list, stretched across the first. A CHM
    // book's pages are counted topic by topic, from its contents entries.
    KXPageHooks &pages = KXPageHooks::installed();
    pages.htmBookFlag = &HtmFileFlag;
    pages.contentsModel = contents;
    KXBookModelHooks &model = KXBookModelHooks::installed();
    model.fb2BookFlag = &Fb2FileFlag;
    model.mainModelRowSize = &TextModelRowSize;
    KXTextStyleHooks &styles = KXTextStyleHooks::installed();
    styles.htmlFamilyBookFlag = &ChmOrHtmFileFlag;
    // Headings, epigraphs and poems keep the book's line spacing, as its
    // body text does.
    styles.bookLineSpacing = &DeviceReadingSettings.perPageSize;
    KXViewHooks::installed().decodeExitFlag = &DecodeExitFlag;
}

void setReadingBookKind(const QString &path) {
    const QFileInfo file(path);
    const long long size = file.size();
    TextModelRowSize = readingModelRowSize(size);
    const OpenEbookKind kind = openEbookKind(file.fileName(), path, size, false);
    Fb2FileFlag = kind.fb2 ? 1 : 0;
    HtmFileFlag = kind.htm ? 1 : 0;
    ChmOrHtmFileFlag = kind.chmOrHtm ? 1 : 0;
    DecodeExitFlag = 0;
}
