/*
 * Moves a position, made of paragraph, element and character, through a text. Paragraph moves swap
 * the shared paragraph cursor and restart at its beginning, while element moves stay inside the
 * paragraph. The element index may equal the element count, which is the end of the paragraph and
 * has no element. A null cursor has paragraph index -1 and ignores moves until setParagraphCursor
 * gives it a paragraph.
 */
#include "KXTextCursor.h"

#include <algorithm>

#include "KXTextElement.h"
#include "KXTextParagraphCursor.h"
#include "KXTextWord.h"

int KXTextCursor::paragraphIndex() const {
    return isNull() ? -1 : myParagraphCursor->index();
}

KXTextElement *KXTextCursor::element() const {
    if (isNull() || myElementIndex < 0 || myElementIndex >= myParagraphCursor->elementCount()) {
        return nullptr;
    }
    return myParagraphCursor->element(myElementIndex);
}

bool KXTextCursor::isEndOfParagraph() const {
    return !isNull() && myElementIndex == myParagraphCursor->elementCount();
}

void KXTextCursor::setParagraphCursor(const KXSharedPtr<KXTextParagraphCursor> &paragraphCursor) {
    myParagraphCursor = paragraphCursor;
    myElementIndex = 0;
    myCharIndex = 0;
}

void KXTextCursor::toParagraphStart() {
    if (!isNull()) {
        myElementIndex = 0;
        myCharIndex = 0;
    }
}

void KXTextCursor::toParagraphEnd() {
    if (!isNull()) {
        myElementIndex = myParagraphCursor->elementCount();
        myCharIndex = 0;
    }
}

// An element index past the end goes to the paragraph's end, and a negative one counts as 0. The
// element is set before the character, because setCharIndex checks against the current element.
void KXTextCursor::setPosition(std::int32_t elementIndex, std::int32_t charIndex) {
    if (isNull()) {
        return;
    }
    if (elementIndex == 0 && charIndex == 0) {
        toParagraphStart();
        return;
    }
    elementIndex = std::max(elementIndex, 0);
    if (elementIndex <= myParagraphCursor->elementCount()) {
        myElementIndex = elementIndex;
        setCharIndex(charIndex);
    } else {
        toParagraphEnd();
    }
}

// A character index is kept only inside a word and up to its length; otherwise it becomes 0. In a
// word of 5 characters, 5 is kept and 6 gives 0.
void KXTextCursor::setCharIndex(std::int32_t charIndex) {
    if (isNull()) {
        return;
    }
    charIndex = std::max(charIndex, 0);
    myCharIndex = 0;
    if (charIndex > 0) {
        const KXTextElement *current = element();
        if (current != nullptr && current->kind() == KXTextElement::WORD_ELEMENT &&
            static_cast<const KXTextWord *>(current)->length() >= charIndex) {
            myCharIndex = charIndex;
        }
    }
}

// Moving to the paragraph it is already in keeps the element and character, unlike a real move,
// which goes to the start.
void KXTextCursor::moveToParagraph(int paragraphIndex) {
    if (isNull() || paragraphIndex == myParagraphCursor->index()) {
        return;
    }
    setParagraphCursor(KXTextParagraphCursor::cursor(myParagraphCursor->model(), paragraphIndex));
}

// On failure the position is untouched, as the new paragraph is fetched and checked before it
// replaces the old one.
bool KXTextCursor::nextParagraph() {
    if (isNull() || myParagraphCursor->isLast()) {
        return false;
    }
    KXSharedPtr<KXTextParagraphCursor> next = myParagraphCursor->next();
    if (next.isNull()) {
        return false;
    }
    setParagraphCursor(next);
    return true;
}

// Lands at the start of the previous paragraph, not at its end.
bool KXTextCursor::previousParagraph() {
    if (isNull() || myParagraphCursor->isFirst()) {
        return false;
    }
    KXSharedPtr<KXTextParagraphCursor> previous = myParagraphCursor->previous();
    if (previous.isNull()) {
        return false;
    }
    setParagraphCursor(previous);
    return true;
}

// The step from the last element to the end of the paragraph also succeeds; only the next call
// returns false.
bool KXTextCursor::nextElement() {
    if (isNull() || myElementIndex >= myParagraphCursor->elementCount()) {
        return false;
    }
    ++myElementIndex;
    myCharIndex = 0;
    return true;
}

bool KXTextCursor::previousElement() {
    if (isNull() || myElementIndex <= 0) {
        return false;
    }
    --myElementIndex;
    myCharIndex = 0;
    return true;
}

// Compares paragraph first, then element, then character. A null cursor comes before any in a
// paragraph with index 0 or more.
bool KXTextCursor::isBefore(const KXTextCursor &other) const {
    const int paragraph = paragraphIndex();
    const int otherParagraph = other.paragraphIndex();
    if (paragraph != otherParagraph) {
        return paragraph < otherParagraph;
    }
    if (myElementIndex != other.myElementIndex) {
        return myElementIndex < other.myElementIndex;
    }
    return myCharIndex < other.myCharIndex;
}

// Paragraphs are compared by index, not by object, so cursors holding different paragraph cursors
// can be equal.
bool KXTextCursor::operator==(const KXTextCursor &other) const {
    return paragraphIndex() == other.paragraphIndex() && myElementIndex == other.myElementIndex &&
           myCharIndex == other.myCharIndex;
}

// Element pointers taken before this call must not be used after it. The element and character
// indexes are kept as they were, though the refilled paragraph may have other elements.
void KXTextCursor::rebuild() {
    if (isNull()) {
        return;
    }
    // The old elements go back to their pools: leaving them out would lose
    // their cells and heap objects with every style change.
    myParagraphCursor->clear();
    myParagraphCursor->fill();
}

// Gives the start of the first word at or after the current element; the character index is not
// used. With no word left, as at the paragraph's end, the hit is the start of the next paragraph
// index, without a check that such a paragraph exists.
KXTextHit KXTextCursor::searchPosition() const {
    if (isNull()) {
        return KXTextHit();
    }
    const int count = myParagraphCursor->elementCount();
    for (int i = std::max(0, std::min(myElementIndex, count)); i < count; ++i) {
        const KXTextElement *current = myParagraphCursor->element(i);
        if (current->kind() == KXTextElement::WORD_ELEMENT) {
            return KXTextHit(myParagraphCursor->index(),
                             static_cast<const KXTextWord *>(current)->paragraphOffset(), 0);
        }
    }
    return KXTextHit(myParagraphCursor->index() + 1, 0, 0);
}
