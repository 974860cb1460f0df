#ifndef KXTEXTELEMENTPOOL_H
#define KXTEXTELEMENTPOOL_H

#include "KXTextCellPool.h"

class KXTextElement;
class KXTextSpecialElement;

// The process-wide source of elements: the shared elements that carry no
// position of their own, and the cell pools of words and controls, which
// are made and dropped with every paragraph cursor. Made on first use.
class KXTextElementPool {
public:
    static KXTextElementPool &instance();

    KXTextElementPool();
    KXTextElementPool(const KXTextElementPool &) = delete;
    KXTextElementPool &operator=(const KXTextElementPool &) = delete;
    ~KXTextElementPool();

    KXTextSpecialElement *hSpaceElement() const { return myHSpaceElement; }
    KXTextSpecialElement *nbHSpaceElement() const { return myNbHSpaceElement; }
    KXTextSpecialElement *beforeParagraphElement() const { return myBeforeParagraphElement; }
    KXTextSpecialElement *afterParagraphElement() const { return myAfterParagraphElement; }
    KXTextSpecialElement *emptyLineElement() const { return myEmptyLineElement; }
    KXTextSpecialElement *startReversedSequenceElement() const {
        return myStartReversedSequenceElement;
    }
    KXTextSpecialElement *endReversedSequenceElement() const {
        return myEndReversedSequenceElement;
    }

    void *allocateWord() { return myWordPool.allocate(); }
    void *allocateControl() { return myControlPool.allocate(); }
    // Gives a cell back to its pool; its element is already destroyed.
    static void free(KXTextCellPool &pool, void *cell) { pool.free(cell); }

    KXTextCellPool &wordPool() { return myWordPool; }
    KXTextCellPool &controlPool() { return myControlPool; }

    // Frees one element of a paragraph by its kind: words and controls back
    // to their pools, images, styles and fixed spaces deleted, shared
    // elements left alone.
    void release(KXTextElement *element);

private:
    KXTextSpecialElement *const myHSpaceElement;
    KXTextSpecialElement *const myNbHSpaceElement;
    KXTextSpecialElement *const myBeforeParagraphElement;
    KXTextSpecialElement *const myAfterParagraphElement;
    KXTextSpecialElement *const myEmptyLineElement;
    KXTextSpecialElement *const myStartReversedSequenceElement;
    KXTextSpecialElement *const myEndReversedSequenceElement;
    KXTextCellPool myWordPool;
    KXTextCellPool myControlPool;
};

#endif // KXTEXTELEMENTPOOL_H
