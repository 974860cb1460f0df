#ifndef KXTEXTPARAGRAPHCURSOR_H
#define KXTEXTPARAGRAPHCURSOR_H

#include <cstddef>
#include <vector>

#include "KXSharedPtr.h"
#include "KXTextCellPool.h"

class KXTextElement;
class KXTextModel;
class KXTextParagraph;

// One paragraph of a text model with its layout elements, built once when
// the cursor is made. Shared by every position in the paragraph and kept in
// the paragraph cursor cache while any of them lives.
class KXTextParagraphCursor {
public:
    // The cached cursor of the paragraph (the index clamped to the last
    // one), or a new one, which is then cached. Empty for a model without
    // paragraphs.
    static KXSharedPtr<KXTextParagraphCursor> cursor(const KXTextModel &model, int index);

    // From a pool of cells, not the heap: a page of empty lines makes and
    // drops a thousand cursors.
    static void *operator new(std::size_t size);
    static void operator delete(void *cursor, std::size_t size);

    KXTextParagraphCursor(const KXTextParagraphCursor &) = delete;
    KXTextParagraphCursor &operator=(const KXTextParagraphCursor &) = delete;
    virtual ~KXTextParagraphCursor();

    virtual bool isLast() const = 0;
    virtual KXSharedPtr<KXTextParagraphCursor> previous() const = 0;
    virtual KXSharedPtr<KXTextParagraphCursor> next() const = 0;

    bool isFirst() const;
    bool isEndOfSection() const;

    const KXTextModel &model() const { return myModel; }
    int index() const { return myIndex; }
    const KXTextParagraph &paragraph() const;

    // 1 for a paragraph that runs right to left, 0 otherwise: a paragraph
    // of text by its own letters (KXTextDirection), a contents entry as its
    // whole text, so that it stays beside its tree lines.
    unsigned char baseBidiLevel() const { return myBaseBidiLevel; }

    int elementCount() const { return static_cast<int>(myElements->size()); }
    // index must be below elementCount().
    KXTextElement *element(int index) const { return (*myElements)[index]; }

    // A paragraph of controls and shared elements alone, as every empty
    // line is, takes the list of the cursor filled last for the same
    // paragraph object while that list lives: such a list holds nothing of
    // its paragraph's place.
    void fill();
    // Gives every element back under the pool's rules and empties the list;
    // a shared list only loses this cursor.
    void clear();
    // A cursor filled after this builds its own list (the elements are to
    // be built anew).
    static void forgetSharedElements();

protected:
    KXTextParagraphCursor(const KXTextModel &model, int index);

    // The kind of paragraph i, which must exist.
    int paragraphKind(int i) const;

private:
    struct SharedElements;
    // The shared list made last, while a cursor holds it.
    static SharedElements *ourLastShared;

    const KXTextModel &myModel;
    const int myIndex;
    std::vector<KXTextElement *> myOwnElements;
    // myOwnElements, or the shared list's.
    std::vector<KXTextElement *> *myElements = &myOwnElements;
    SharedElements *myShared = nullptr;
    unsigned char myBaseBidiLevel = 0;
};

// The cursors' count blocks come from cells used again as well.
template <>
struct KXPointerBlockCells<KXTextParagraphCursor>
    : KXTextLastingCells<KXPointerBlock<KXTextParagraphCursor>> {};

#endif // KXTEXTPARAGRAPHCURSOR_H
