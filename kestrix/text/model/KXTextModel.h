#ifndef KXTEXTMODEL_H
#define KXTEXTMODEL_H

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "KXEntryBytes.h"
#include "KXImageMap.h"
#include "KXParagraphPool.h"
#include "KXRowAllocator.h"
#include "KXTextHit.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphEntry.h"

class KXTextStyleEntry;

// One text of an opened book (the main text, a footnote, the contents): its
// paragraphs in text order, each a run of entry records in the rows of one
// allocator. Filled once through the book reader, then only read, apart
// from the hits that search and marks rewrite. The append operations write
// into the last paragraph; there must be one.
class KXTextModel {
public:
    enum Kind {
        PLAIN_MODEL = 0,
        TREE_MODEL = 1,
    };

    // Told of each paragraph of a plain model once it is finished (when the
    // next one is made), for a reader that takes a text front to back while
    // it is built; the paragraph made last is told of by nobody.
    class ParagraphListener {
    public:
        virtual ~ParagraphListener() = default;
        virtual void paragraphFinished(KXTextModel &model, int index) = 0;
    };

    KXTextModel(const KXTextModel &) = delete;
    KXTextModel &operator=(const KXTextModel &) = delete;
    virtual ~KXTextModel();

    virtual int kind() const = 0;

    // Search and marks; these and the hit queries below are defined with
    // the text search (kestrix/text/search/).
    // Replaces all hits by the occurrences of text in paragraphs [first, end).
    virtual void search(const std::string &text, int firstParagraph, int endParagraph,
                        bool ignoreCase);
    // Appends a hit over the whole text of one paragraph.
    virtual void markParagraph(int paragraphIndex);
    KXTextHit firstHit() const;
    KXTextHit lastHit() const;
    KXTextHit hitBefore(const KXTextHit &position) const;
    KXTextHit hitAfter(const KXTextHit &position) const;
    const std::vector<KXTextHit> &hits() const { return myHits; }

    const std::string &language() const { return myLanguage; }
    // The direction the layout settled for the text (KXTextDirection, which
    // reads it from the text's own letters), or until then the one its
    // language is written in.
    bool isRightToLeft() const;
    bool hasSettledDirection() const { return mySettledRightToLeft >= 0; }
    // Kept for the model's life: the pages laid out before more of the
    // book was read and those laid out after run the same way.
    void settleDirection(bool rightToLeft) const { mySettledRightToLeft = rightToLeft ? 1 : 0; }
    // Paragraphs first to last that run one way (KXTextDirection): the
    // paragraph first by its own letters, the others, without a letter,
    // as it. rightToLeft is -1 where they run as the whole text.
    struct DirectionRun {
        int first = -1;
        int last = -2;
        signed char rightToLeft = -1;
    };
    const DirectionRun &directionRun() const { return myDirectionRun; }
    // The paragraphs at the text's start that hold no letter, and the
    // bytes of text they hold: the look for the text's direction goes on
    // after them, rather than reading them again for each paragraph laid
    // out while the text has no letter.
    struct LetterlessStart {
        int paragraphs = 0;
        std::size_t bytes = 0;
    };
    const LetterlessStart &letterlessStart() const { return myLetterlessStart; }
    void keepLetterlessStart(const LetterlessStart &start) const { myLetterlessStart = start; }
    void keepDirectionRun(const DirectionRun &run) const { myDirectionRun = run; }

    int paragraphCount() const { return static_cast<int>(myReleasedCount + myParagraphs.size()); }
    // Callers clamp the index to the last paragraph. Paragraphs without
    // text may be one object standing at many indexes.
    KXTextParagraph *paragraph(int index) const {
        const std::size_t at = static_cast<std::size_t>(index);
        return at < myReleasedCount ? const_cast<KXTextParagraph *>(&myReleasedParagraph)
                                    : myParagraphs[at - myReleasedCount];
    }

    void appendTextEntry(const std::string &text) {
        std::memcpy(textRoom(text.size()), text.data(), text.size());
    }
    // The pieces as one text; an empty vector appends nothing.
    void appendTextPieces(const std::vector<std::string> &pieces);
    void appendImageEntry(const std::string &id, const KXImageMap *imageMap, std::int16_t vOffset);
    // Keeps the low 7 bits of the kind. Inline, below, as the other
    // operations every paragraph of a book goes through.
    void appendControlEntry(int textKind, bool start);
    // Keeps the low 8 bits of the kind.
    void appendLinkControlEntry(int textKind, const std::string &label,
                                const std::string &hyperlinkType);
    void appendStyleEntry(const KXTextStyleEntry &entry);
    void appendFixedSpaceEntry(unsigned char length);
    void appendBidiResetEntry();

    // Not owned; null for none.
    void setParagraphListener(ParagraphListener *listener) { myListener = listener; }
    // Frees the records and objects of every paragraph but the last, for a
    // reader that took them already (a dump of the text as it is built):
    // they read as empty text paragraphs from then on, and their indexes
    // stay. The rows go only while the last paragraph holds no record, as
    // right after it was made. Paragraphs later made shared ones read as
    // before: the shared ones keep a copy of their records.
    void releaseFinishedParagraphs();

    const KXRowAllocator &allocator() const { return myAllocator; }
    // What the model holds for its text, the bound a book's budget counts:
    // its rows (the records of text, kinds, styles, links and pictures) and
    // each paragraph's place in the list with an object of its own. A shared
    // paragraph (an empty line) counts as a paragraph of its own would: it
    // costs the layout one all the same, and a shape of many is no cheaper
    // to page than one of few. Released rows and paragraphs still count.
    std::size_t heldBytes() const {
        return myAllocator.allocatedSize() +
               static_cast<std::size_t>(paragraphCount()) * myParagraphBytes;
    }
    // The record written last; null right after a paragraph was created.
    const unsigned char *lastEntry() const { return myLastEntry; }

protected:
    // An empty language becomes the library's language. paragraphBytes is
    // what one paragraph of the model costs besides its records.
    KXTextModel(const std::string &language, std::size_t rowSize,
                std::size_t paragraphBytes = sizeof(KXTextParagraph *) + sizeof(KXTextParagraph));

    // Takes ownership of a new last paragraph, made by newParagraph() just
    // before.
    void addParagraph(KXTextParagraph *paragraph) {
        myParagraphs.push_back(paragraph);
        myLastEntry = nullptr;
        myLastParagraphControls = 0;
    }
    // A paragraph object in the model's pool, for addParagraph(). The
    // paragraph before is finished first: when it becomes a shared one, the
    // new object takes its memory.
    template <class Paragraph, class... Arguments> Paragraph *newParagraph(Arguments... arguments) {
        static_assert(sizeof(Paragraph) <= KXParagraphPool::MAX_SIZE &&
                          alignof(Paragraph) <= KXParagraphPool::UNIT,
                      "a paragraph class the pool cannot hold");
        finishLastParagraph();
        Paragraph *paragraph =
            new (myParagraphPool.allocate(sizeof(Paragraph))) Paragraph(arguments...);
        paragraph->myPoolSize = static_cast<std::uint8_t>(sizeof(Paragraph));
        return paragraph;
    }
    void finishLastParagraph() {
        // Most paragraphs hold a text record: they are told from the counts
        // and the last record's length alone, without a call.
        if (!myParagraphs.empty()) {
            const std::uint32_t records = myParagraphs.back()->entryCount();
            if (records == myLastParagraphControls ||
                (records == myLastParagraphControls + 1 && myLastEntry != nullptr &&
                 myLastEntry[0] == KXTextParagraphEntry::TEXT_ENTRY &&
                 KXEntryBytes::readUInt32(myLastEntry + 1) <= MAX_SHARED_TEXT)) {
                shareLastParagraph();
            }
        }
    }

    void tellParagraphListener() {
        if (myListener != nullptr && myParagraphs.size() > 1) {
            myListener->paragraphFinished(*this, paragraphCount() - 2);
        }
    }

    std::vector<KXTextHit> myHits;

private:
    // The longest text a shared paragraph holds: the blanks between two
    // block tags of an HTML page.
    static constexpr std::uint32_t MAX_SHARED_TEXT = 8;

    void destroyParagraph(KXTextParagraph *paragraph);
    // Inline, below: every record of a book comes by here.
    unsigned char *allocateRecord(std::size_t size);
    void shareLastParagraph();
    // The last paragraph gives way to the shared one of the form, which
    // moves to the front of the forms.
    void useSharedParagraph(std::size_t form);
    // Grows the last record, when it is a text record, by length bytes, or
    // writes a new text record of that length; answers where the bytes go.
    // Inline, below, for the common case of a new record.
    unsigned char *textRoom(std::size_t length);
    unsigned char *growTextRecord(std::size_t length);

    const std::string myLanguage;
    const std::size_t myParagraphBytes;
    // Declared before the paragraphs, so it outlives them.
    KXParagraphPool myParagraphPool;
    std::vector<KXTextParagraph *> myParagraphs;
    // The paragraphs that stand for every later one like them, with the
    // kind and records that make them alike.
    struct SharedParagraph {
        int kind;
        std::string records;
        KXTextParagraph *paragraph;
        // The records the paragraph reads once its rows were freed.
        std::unique_ptr<unsigned char[]> kept;
    };
    std::vector<SharedParagraph> mySharedParagraphs;
    KXRowAllocator myAllocator;
    unsigned char *myLastEntry = nullptr;
    // The control records of the last paragraph: while they are all its
    // records, it may become a shared one.
    std::uint32_t myLastParagraphControls = 0;
    ParagraphListener *myListener = nullptr;
    // The paragraphs before this index were released: they are no longer
    // listed, and all stand as this one empty paragraph.
    std::size_t myReleasedCount = 0;
    KXTextParagraph myReleasedParagraph;
    // -1 until the layout settles it, then 0 or 1.
    mutable signed char mySettledRightToLeft = -1;
    // The run found last: a page turned back or forward stays in it.
    mutable DirectionRun myDirectionRun;
    mutable LetterlessStart myLetterlessStart;
};

inline unsigned char *KXTextModel::allocateRecord(std::size_t size) {
    unsigned char *record = myAllocator.allocate(size);
    KXTextParagraph *paragraph = myParagraphs.back();
    if (paragraph->myEntryCount == 0) {
        paragraph->myFirstEntry = record;
    }
    ++paragraph->myEntryCount;
    myLastEntry = record;
    return record;
}

inline unsigned char *KXTextModel::textRoom(std::size_t length) {
    if (myLastEntry != nullptr && myLastEntry[0] == KXTextParagraphEntry::TEXT_ENTRY) {
        return growTextRecord(length);
    }
    unsigned char *record = allocateRecord(5 + length);
    record[0] = KXTextParagraphEntry::TEXT_ENTRY;
    KXEntryBytes::writeUInt32(record + 1, static_cast<std::uint32_t>(length));
    return record + 5;
}

inline void KXTextModel::appendControlEntry(int textKind, bool start) {
    unsigned char *record = allocateRecord(2);
    record[0] = KXTextParagraphEntry::CONTROL_ENTRY;
    record[1] = static_cast<unsigned char>(((textKind & 0x7F) << 1) | (start ? 1 : 0));
    ++myLastParagraphControls;
}

#endif // KXTEXTMODEL_H
