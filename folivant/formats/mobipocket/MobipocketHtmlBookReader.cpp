/*
 * Builds the book model from a text whose links are byte positions and whose pictures are record
 * numbers. While the text is read, the tag actions collect link targets, guide references and the
 * highest picture number, and tagHandler() notes which paragraph each tag falls in. TOCReader
 * turns links inside the book's table of contents into entries. When the text is done, readBook()
 * loads the pictures and then resolves the collected positions to paragraphs, for which the whole
 * text must have been read.
 */
#include "MobipocketHtmlBookReader.h"

#include <cctype>

#include "BookModel.h"
#include "HtmlHrefTagAction.h"
#include "KXEncodingConverter.h"
#include "KXFileImage.h"
#include "KXTextModel.h"
#include "PalmDocStream.h"

namespace {

// IMG: places a reference to the picture that RECINDEX numbers and raises imageCounter, which
// tells addImages() how far to load.
class MobipocketImageTagAction : public HtmlTagAction {
public:
    MobipocketImageTagAction(MobipocketHtmlBookReader &reader)
        : HtmlTagAction(reader), myReader(reader) {}
    void run(const HtmlTag &tag) override {
        const std::string *index = tag.attribute("RECINDEX");
        if (!tag.start || index == nullptr) {
            return;
        }
        const long n = MobipocketHtmlBookReader::readDecimal(*index);
        // More records than a database can hold name no picture.
        if (n <= 0 || n > 65535) {
            return;
        }
        myReader.imageCounter = std::max(myReader.imageCounter, static_cast<int>(n));
        // The cover page shows this picture already. The flag falls with the first skip, so the
        // same picture further on in the text is shown.
        if (myReader.atCoverPage && n == myReader.coverImageId) {
            myReader.atCoverPage = false;
            return;
        }
        BookReader &book = myReader.bookReader;
        // The picture stands between paragraphs: an open one is closed before it and a new one
        // opened after it for the text that follows.
        const bool open = book.paragraphIsOpen();
        if (open) {
            book.closeParagraph();
        }
        book.appendImageRef(std::to_string(n), 0);
        if (open) {
            book.openParagraph(0);
        }
    }

private:
    MobipocketHtmlBookReader &myReader;
};

// HR and MBP:PAGEBREAK: a new section.
class MobipocketSectionTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override {
        if (!tag.start) {
            return;
        }
        BookReader &book = reader.bookReader;
        // A contents entry still open is closed first, so that it does not run on into the next
        // section.
        if (book.contentsParagraphIsOpen()) {
            book.closeContentsEntry();
            book.setInsideTitle(false);
        }
        book.insertEndOfSectionParagraph();
    }
};

// GUIDE: marks the stretch of the text in which REFERENCE tags are taken.
class MobipocketGuideTagAction : public HtmlTagAction {
public:
    MobipocketGuideTagAction(MobipocketHtmlBookReader &reader)
        : HtmlTagAction(reader), myReader(reader) {}
    void run(const HtmlTag &tag) override { myReader.insideGuide = tag.start; }

private:
    MobipocketHtmlBookReader &myReader;
};

// REFERENCE: enters a guide item as a contents entry, and the one of type "toc" also opens the
// table of contents range.
class MobipocketReferenceTagAction : public HtmlTagAction {
public:
    MobipocketReferenceTagAction(MobipocketHtmlBookReader &reader)
        : HtmlTagAction(reader), myReader(reader) {}
    void run(const HtmlTag &tag) override {
        // "<reference .../>" also arrives as an end tag: taken twice, the
        // table of contents reference would close its own range.
        if (!myReader.insideGuide || !tag.start) {
            return;
        }
        std::string title;
        std::string filepos;
        bool toc = false;
        for (const HtmlAttribute &a : tag.attributes) {
            if (a.name == "TITLE") {
                title = a.value;
            } else if (a.name == "FILEPOS") {
                filepos = a.value;
            } else if (a.name == "TYPE") {
                std::string type = a.value;
                for (char &c : type) {
                    if (c >= 'a' && c <= 'z') {
                        c = static_cast<char>(c - 'a' + 'A');
                    }
                }
                toc = type == "TOC";
            }
        }
        // A missing FILEPOS reads as 0 and is dropped here, like a negative or too large one.
        const long p = MobipocketHtmlBookReader::readDecimal(filepos);
        if (title.empty() || p <= 0 || p > 0x7FFFFFFF) {
            return;
        }
        myReader.tocReader.addReference(static_cast<std::uint32_t>(p), title);
        // The reference must be among the entries before this call, since setStartOffset() steps
        // from it to the next entry.
        if (toc) {
            myReader.tocReader.setStartOffset(static_cast<std::uint32_t>(p));
        }
    }

private:
    MobipocketHtmlBookReader &myReader;
};

// A: a link with a usable FILEPOS becomes an internal link to that byte position; one without is
// left to HtmlHrefTagAction.
class MobipocketHrefTagAction : public HtmlHrefTagAction {
public:
    MobipocketHrefTagAction(MobipocketHtmlBookReader &reader)
        : HtmlHrefTagAction(reader), myReader(reader) {}
    void run(const HtmlTag &tag) override {
        if (!tag.start) {
            myReader.tocReader.endReadEntry();
            HtmlHrefTagAction::run(tag);
            return;
        }
        long p = 0;
        // The first FILEPOS in range wins; empty, zero and out-of-range values are passed over.
        for (const HtmlAttribute &a : tag.attributes) {
            if (a.name == "FILEPOS" && !a.value.empty()) {
                p = MobipocketHtmlBookReader::readDecimal(a.value);
                if (p > 0 && p <= 0x7FFFFFFF) {
                    break;
                }
                p = 0;
            }
        }
        if (p == 0) {
            HtmlHrefTagAction::run(tag);
            return;
        }
        const std::uint32_t position = static_cast<std::uint32_t>(p);
        TOCReader &toc = myReader.tocReader;
        // The link itself lies in the table of contents, so its text, gathered up to the end tag,
        // becomes the entry for its target.
        if (toc.rangeContainsPosition(static_cast<std::uint32_t>(tag.offset))) {
            toc.startReadEntry(position);
            // A target inside the range is taken as the place where the contents end: with a range
            // from 1000 to 5000, a link to 3000 cuts it to 1000 up to 2999.
            if (toc.rangeContainsPosition(position)) {
                toc.setEndOffset(position);
            }
        }
        // Kept so that addLabelsAndContents() can set the label this link names; both sides make
        // it with positionLabel().
        myReader.fileposReferences.insert(position);
        setHyperlinkKind(BookReader::INTERNAL_LINK_KIND);
        myReader.bookReader.appendLinkControl(BookReader::INTERNAL_LINK_KIND,
                                              MobipocketHtmlBookReader::positionLabel(position));
    }

private:
    using TOCReader = MobipocketHtmlBookReader::TOCReader;
    MobipocketHtmlBookReader &myReader;
};

} // namespace

void MobipocketHtmlBookReader::TOCReader::reset() {
    myEntries.clear();
    myIsActive = false;
    // Equal bounds make an empty range, so no link counts as a contents link until a start is set.
    // With a start but no known end, the range runs on to the highest position.
    myStartOffset = myEndOffset = 0xFFFFFFFF;
    myCurrentEntryText.clear();
}

void MobipocketHtmlBookReader::TOCReader::setStartOffset(std::uint32_t position) {
    myStartOffset = position;
    // The range ends at the next known entry: with entries at 500 and 9000, a start of 500 gives
    // an end of 9000. Without a later entry the end stays as it was.
    auto it = myEntries.lower_bound(position);
    if (it != myEntries.end() && ++it != myEntries.end()) {
        myEndOffset = it->first;
    }
}

void MobipocketHtmlBookReader::TOCReader::startReadEntry(std::uint32_t position) {
    myIsActive = true;
    myCurrentReference = position;
}

void MobipocketHtmlBookReader::TOCReader::endReadEntry() {
    // A link without text makes no entry. One with text replaces a guide title already held for
    // the same position.
    if (myIsActive && !myCurrentEntryText.empty()) {
        std::string text;
        myReader.converter->convertString(text, myCurrentEntryText);
        // The converter is shared with the book text, so no state of this conversion may be left
        // in it.
        myReader.converter->reset();
        myEntries[myCurrentReference] = text;
        myCurrentEntryText.clear();
    }
    myIsActive = false;
}

void MobipocketHtmlBookReader::TOCReader::appendText(const char *text, std::size_t length) {
    if (myIsActive) {
        myCurrentEntryText.append(text, length);
    }
}

void MobipocketHtmlBookReader::TOCReader::addReference(std::uint32_t position,
                                                       const std::string &text) {
    myEntries[position] = text;
    // A guide item inside the range ends it: with a start at 1000, a reference to 4000 moves the
    // end to 4000.
    if (rangeContainsPosition(position)) {
        myEndOffset = position;
    }
}

MobipocketHtmlBookReader::MobipocketHtmlBookReader(const std::string &fileName, BookModel &model,
                                                   const PlainTextFormatOptions &format,
                                                   const std::string &encoding)
    : HtmlBookReader(std::string(), model, format, encoding), tocReader(*this),
      myFileName(fileName) {
    // The contents come from tocReader instead; entries made from headers would stand beside them.
    setBuildContentsFromHeaders(false);
    setProcessPreTag(false);
}

MobipocketHtmlBookReader::~MobipocketHtmlBookReader() = default;

std::string MobipocketHtmlBookReader::positionLabel(std::uint32_t position) {
    return "&" + std::to_string(position);
}

// Stops at the first byte that is no digit: "0000012345" gives 12345 and "12abc" gives 12. A minus
// sign is kept, and the tag actions turn the negative result away.
long MobipocketHtmlBookReader::readDecimal(const std::string &value) {
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || (value[i] >= 9 && value[i] <= 13))) {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        if (n > 0xFFFFFFFFL) {
            // Far past any position or record: no target.
            return 0;
        }
    }
    return negative ? -n : n;
}

void MobipocketHtmlBookReader::startDocumentHandler() {
    // A continuing pass adds to a book that has its cover page already.
    atCoverPage = coverImageId > 0 && !isContinuingPass();
    if (atCoverPage) {
        // Most books name their cover only in the header, never in the
        // text: a page of its own before the text shows it as a reader
        // expects the book to open.
        bookReader.clearKindStack();
        bookReader.useMainTextModel();
        bookReader.appendImageRef(std::to_string(coverImageId), 0);
        bookReader.insertEndOfSectionParagraph();
    }
    HtmlBookReader::startDocumentHandler();
    // Counting from the cover's id makes addImages() load it even when no IMG tag names it.
    imageCounter = atCoverPage ? coverImageId : 0;
    insideGuide = false;
    fileposReferences.clear();
    myPositionToParagraph.clear();
    tocReader.reset();
}

bool MobipocketHtmlBookReader::tagHandler(const HtmlTag &tag) {
    const KXSharedPtr<KXTextModel> &text = bookReader.model().bookTextModel();
    int paragraph = text.isNull() ? 0 : text->paragraphCount();
    // The index is of the open paragraph, or of the next one to come: of 7 paragraphs with the
    // last open it is 6, with none open 7.
    if (bookReader.paragraphIsOpen() && paragraph > 0) {
        --paragraph;
    }
    // Noted before the tag acts, and in reading order, so the offsets rise as
    // addLabelsAndContents() needs them to.
    myPositionToParagraph.emplace_back(static_cast<std::uint32_t>(tag.offset),
                                       static_cast<std::uint32_t>(paragraph));
    return HtmlBookReader::tagHandler(tag);
}

bool MobipocketHtmlBookReader::characterDataHandler(const char *text, std::size_t length,
                                                    bool convert) {
    tocReader.appendText(text, length);
    // Blanks between the cover page and a cover picture do not count as text; the first other byte
    // ends the wait.
    for (std::size_t i = 0; atCoverPage && i < length; ++i) {
        atCoverPage = std::isspace(static_cast<unsigned char>(text[i])) != 0;
    }
    return HtmlBookReader::characterDataHandler(text, length, convert);
}

KXSharedPtr<HtmlTagAction> MobipocketHtmlBookReader::createAction(const std::string &tagName) {
    if (tagName == "IMG") {
        return KXSharedPtr<HtmlTagAction>(new MobipocketImageTagAction(*this));
    }
    if (tagName == "HR" || tagName == "MBP:PAGEBREAK") {
        return KXSharedPtr<HtmlTagAction>(new MobipocketSectionTagAction(*this));
    }
    if (tagName == "A") {
        return KXSharedPtr<HtmlTagAction>(new MobipocketHrefTagAction(*this));
    }
    if (tagName == "GUIDE") {
        return KXSharedPtr<HtmlTagAction>(new MobipocketGuideTagAction(*this));
    }
    if (tagName == "REFERENCE") {
        return KXSharedPtr<HtmlTagAction>(new MobipocketReferenceTagAction(*this));
    }
    return HtmlBookReader::createAction(tagName);
}

// The order matters: imageCounter and the positions are complete once the document has been read.
void MobipocketHtmlBookReader::readBook(PalmDocStream &stream) {
    readDocument(stream);
    addImages(stream);
    addLabelsAndContents();
}

void MobipocketHtmlBookReader::addImages(PalmDocStream &stream) {
    if (imageCounter <= 0 || !stream.open()) {
        return;
    }
    const int first = stream.firstImageRecordIndex(myFileName);
    if (first >= 0) {
        for (int n = 1; n <= imageCounter; ++n) {
            // Picture ids count from 1, so with the first picture in record 120, id 3 is record
            // 122.
            const std::pair<int, int> location =
                stream.imageLocation(stream.pdbHeader(), first + n - 1);
            if (location.first < 0) {
                // Past the last record: no later id has a picture either.
                break;
            }
            // A record without a usable place is left out, and the ids after it are still tried.
            if (location.first > 0 && location.second > 0) {
                bookReader.addImage(
                    std::to_string(n),
                    KXSharedPtr<KXImage>(new KXFileImage(
                        "image/auto", myFileName, static_cast<std::uint32_t>(location.first),
                        static_cast<std::uint32_t>(location.second))));
            }
        }
    }
    stream.close();
}

// Positions, entries and noted tags all run upward, so one cursor moving forward finds each
// target. A position resolves to the first tag at or after it: with tags at 100, 250 and 400,
// position 260 takes the paragraph noted at 400. One beyond the last tag ends the walk, as the
// rest lie further still.
void MobipocketHtmlBookReader::addLabelsAndContents() {
    auto cursor = myPositionToParagraph.begin();
    for (const std::uint32_t position : fileposReferences) {
        while (cursor != myPositionToParagraph.end() && cursor->first < position) {
            ++cursor;
        }
        if (cursor == myPositionToParagraph.end()) {
            break;
        }
        bookReader.addLinkTargetAt(positionLabel(position), static_cast<int>(cursor->second));
    }
    // The entries are a second ascending list, so the walk starts over.
    cursor = myPositionToParagraph.begin();
    for (const auto &entry : tocReader.entries()) {
        while (cursor != myPositionToParagraph.end() && cursor->first < entry.first) {
            ++cursor;
        }
        if (cursor == myPositionToParagraph.end()) {
            break;
        }
        bookReader.openContentsEntry(static_cast<int>(cursor->second));
        bookReader.appendContentsText(entry.second, 0);
        bookReader.closeContentsEntry();
    }
}
