#include "TxtBookReader.h"

#include "KXBookModelHooks.h"
#include "PlainTextFormatOptions.h"
#include "ReadingPassState.h"

int ContentsEntryCount = 0;
int TextLineCount = 0;
int LastContentsLine = 0;
int ContentsEntryAdded = 0;
unsigned char PlainTextBookFlag = 0;

namespace {

// What a later pass takes over from the one that stopped, so that it goes
// on as one pass would have.
int ResumedEmptyLineRun = 0;
bool ResumedTitleMode = true;

bool isSpace(unsigned char c) {
    return (c >= 9 && c <= 13) || c == 32;
}

// A line that opens with a list number ("1. ", "12) "): in a text of short
// lines each item of a numbered list is a line of its own, set flush like
// the lines around it, and would otherwise run into one paragraph.
bool startsWithListNumber(const std::string &text, std::size_t from) {
    std::size_t i = from;
    while (i < text.size() && i - from < 3 && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    if (i == from || i + 1 >= text.size() || (text[i] != '.' && text[i] != ')')) {
        return false;
    }
    return text[i + 1] == ' ' || text[i + 1] == '\t';
}

} // namespace

TxtBookReader::TxtBookReader(BookModel &model, const PlainTextFormatOptions &options,
                             const std::string &encoding)
    : TxtReader(encoding), BookReader(model), format(options) {}

TxtBookReader::~TxtBookReader() = default;

void TxtBookReader::installCounters() {
    KXBookModelHooks &hooks = KXBookModelHooks::installed();
    hooks.plainTextBookFlag = &PlainTextBookFlag;
    hooks.contentsEntryCount = &ContentsEntryCount;
    hooks.textLineCount = &TextLineCount;
    hooks.lastContentsLine = &LastContentsLine;
    hooks.contentsEntryAdded = &ContentsEntryAdded;
}

void TxtBookReader::startDocumentHandler() {
    const bool firstPass = BookPartlyRead == 0;
    if (firstPass) {
        ContentsEntryCount = 0;
        ContentsEntryAdded = 0;
        TextLineCount = 0;
        LastContentsLine = 0;
    }
    useMainTextModel();
    pushTextKind(0);
    openParagraph(0);
    insideContentsEntry = false;
    indentWidth = 0;
    titleMode = firstPass ? true : ResumedTitleMode;
    setInsideTitle(titleMode);
    emptyLineRun = firstPass ? 0 : ResumedEmptyLineRun;
    atLineStart = true;
    lastLineBlank = true;
}

void TxtBookReader::closeCurrentParagraph() {
    if (!lastLineBlank) {
        emptyLineRun = -1;
    }
    lastLineBlank = true;
    closeParagraph();
}

void TxtBookReader::endDocumentHandler() {
    closeCurrentParagraph();
    ResumedEmptyLineRun = emptyLineRun;
    ResumedTitleMode = titleMode;
}

bool TxtBookReader::characterDataHandler(std::string &text) {
    std::size_t i = 0;
    for (; i < text.size() && isSpace(static_cast<unsigned char>(text[i])); ++i) {
        indentWidth += text[i] == '\t' ? format.ignoredIndent.value() + 1 : 1;
    }
    if (i == text.size()) {
        return true;
    }
    lastLineBlank = false;
    if ((format.breakType.value() & PlainTextFormatOptions::BREAK_AT_INDENT) != 0 && atLineStart &&
        (indentWidth > format.ignoredIndent.value() || startsWithListNumber(text, i))) {
        closeCurrentParagraph();
        openParagraph(0);
    }
    appendText(text);
    if (insideContentsEntry && (TextLineCount - LastContentsLine > 3 || LastContentsLine == 0)) {
        appendContentsText(text, 2);
    }
    atLineStart = false;
    return true;
}

bool TxtBookReader::newLineHandler() {
    if (lastLineBlank) {
        ++emptyLineRun;
    } else {
        emptyLineRun = 0;
    }
    lastLineBlank = true;
    atLineStart = true;
    indentWidth = 0;

    const int breakType = format.breakType.value();
    bool breakDue =
        (breakType & PlainTextFormatOptions::BREAK_AT_LINE_END) != 0 ||
        ((breakType & PlainTextFormatOptions::BREAK_AT_EMPTY_LINE) != 0 && emptyLineRun > 0);
    if (format.createContentsTable.value()) {
        if (!insideContentsEntry && emptyLineRun == format.emptyLinesBeforeNewSection.value()) {
            insideContentsEntry = true;
            closeCurrentParagraph();
            insertEndOfSectionParagraph();
            openContentsEntry(-1);
            titleMode = true;
            setInsideTitle(true);
            pushTextKind(2);
            openParagraph(0);
            breakDue = false;
        }
        if (insideContentsEntry && ContentsEntryAdded == 1) {
            titleMode = false;
            setInsideTitle(false);
            closeContentsEntry();
            popTextKind();
            ContentsEntryAdded = 0;
            insideContentsEntry = false;
            breakDue = true;
        }
    }
    if (breakDue) {
        closeCurrentParagraph();
        // A pass that has read enough ends here; the next one opens the
        // paragraph that follows.
        if (!stopPending() || insideContentsEntry) {
            openParagraph(0);
        }
    }
    ++TextLineCount;
    return breakDue && !insideContentsEntry;
}
