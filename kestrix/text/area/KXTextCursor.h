#ifndef KXTEXTCURSOR_H
#define KXTEXTCURSOR_H

#include <cstdint>

#include "KXSharedPtr.h"
#include "KXTextHit.h"

class KXTextElement;
class KXTextParagraphCursor;

// A position in a text model: a paragraph, an element of it (the element
// count stands for the paragraph's end) and a character inside the word at
// that element. A position without a paragraph cursor is null; operations
// on it do nothing.
class KXTextCursor {
public:
    KXTextCursor() = default;
    explicit KXTextCursor(const KXSharedPtr<KXTextParagraphCursor> &paragraphCursor)
        : myParagraphCursor(paragraphCursor) {}

    bool isNull() const { return myParagraphCursor.isNull(); }
    const KXSharedPtr<KXTextParagraphCursor> &paragraphCursor() const { return myParagraphCursor; }
    // -1 for a null position.
    int paragraphIndex() const;
    std::int32_t elementIndex() const { return myElementIndex; }
    std::int32_t charIndex() const { return myCharIndex; }
    // Null at the paragraph's end and for a null position.
    KXTextElement *element() const;

    bool isStartOfParagraph() const { return myElementIndex == 0 && myCharIndex == 0; }
    bool isEndOfParagraph() const;

    // Takes the paragraph cursor (which may be empty) and moves to its start.
    void setParagraphCursor(const KXSharedPtr<KXTextParagraphCursor> &paragraphCursor);
    void toParagraphStart();
    void toParagraphEnd();
    void setPosition(std::int32_t elementIndex, std::int32_t charIndex);
    // Kept only inside a word long enough; 0 otherwise.
    void setCharIndex(std::int32_t charIndex);
    void moveToParagraph(int paragraphIndex);
    bool nextParagraph();
    bool previousParagraph();
    // Moves to the next or previous element of the paragraph, character 0;
    // false at the paragraph's end or start.
    bool nextElement();
    bool previousElement();

    // Both positions must be non-null.
    bool isBefore(const KXTextCursor &other) const;
    bool operator==(const KXTextCursor &other) const;
    bool operator!=(const KXTextCursor &other) const { return !(*this == other); }

    // Builds the paragraph's elements again (after a style change).
    void rebuild();

    // In hit coordinates: the paragraph and the byte offset of the first
    // word at or after the position, length 0.
    KXTextHit searchPosition() const;

private:
    KXSharedPtr<KXTextParagraphCursor> myParagraphCursor;
    std::int32_t myElementIndex = 0;
    std::int32_t myCharIndex = 0;
};

#endif // KXTEXTCURSOR_H
