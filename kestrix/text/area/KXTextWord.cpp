#include "KXTextWord.h"

#include "KXUnicodeUtil.h"

KXTextWord::KXTextWord(const char *data, std::uint16_t size, std::int32_t paragraphOffset,
                       std::uint8_t bidiLevel)
    : myData(data), mySize(size), myLength(static_cast<std::uint16_t>(utf8Length(data, size))),
      myParagraphOffset(paragraphOffset), myBidiLevel(bidiLevel) {}

KXTextWord::~KXTextWord() {
    // Iteratively: a word of a long paragraph may carry thousands of hits.
    while (myMarks != nullptr) {
        KXTextMark *next = myMarks->next;
        delete myMarks;
        myMarks = next;
    }
}

KXTextMark *KXTextWord::addMark(std::int32_t start, std::int32_t length) {
    KXTextMark *mark = new KXTextMark(start, length);
    if (myMarks == nullptr || start < myMarks->start) {
        mark->next = myMarks;
        myMarks = mark;
        return mark;
    }
    KXTextMark *after = myMarks;
    while (after->next != nullptr && after->next->start < start) {
        after = after->next;
    }
    mark->next = after->next;
    after->next = mark;
    return mark;
}
