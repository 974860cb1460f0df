/*
 * Builds the shared elements once, and takes an element back in the way that matches how it was
 * made: pool cell, plain new or shared instance.
 */
#include "KXTextElementPool.h"

#include "KXTextControlElement.h"
#include "KXTextSpecialElement.h"
#include "KXTextWord.h"

KXTextElementPool &KXTextElementPool::instance() {
    static KXTextElementPool pool;
    return pool;
}

// A cell holds exactly one KXTextWord or KXTextControlElement, so a subclass with added fields
// would not fit.
KXTextElementPool::KXTextElementPool()
    : myHSpaceElement(new KXTextSpecialElement(KXTextElement::HSPACE_ELEMENT)),
      myNbHSpaceElement(new KXTextSpecialElement(KXTextElement::NB_HSPACE_ELEMENT)),
      myBeforeParagraphElement(new KXTextSpecialElement(KXTextElement::BEFORE_PARAGRAPH_ELEMENT)),
      myAfterParagraphElement(new KXTextSpecialElement(KXTextElement::AFTER_PARAGRAPH_ELEMENT)),
      myEmptyLineElement(new KXTextSpecialElement(KXTextElement::EMPTY_LINE_ELEMENT)),
      myStartReversedSequenceElement(
          new KXTextSpecialElement(KXTextElement::START_REVERSED_SEQUENCE_ELEMENT)),
      myEndReversedSequenceElement(
          new KXTextSpecialElement(KXTextElement::END_REVERSED_SEQUENCE_ELEMENT)),
      myWordPool(sizeof(KXTextWord), 64), myControlPool(sizeof(KXTextControlElement), 32) {}

KXTextElementPool::~KXTextElementPool() {
    delete myHSpaceElement;
    delete myNbHSpaceElement;
    delete myBeforeParagraphElement;
    delete myAfterParagraphElement;
    delete myEmptyLineElement;
    delete myStartReversedSequenceElement;
    delete myEndReversedSequenceElement;
}

void KXTextElementPool::release(KXTextElement *element) {
    switch (element->kind()) {
    case KXTextElement::WORD_ELEMENT:
        // The word was built in its cell by placement new, so its destructor is called by hand
        // before the cell goes back.
        static_cast<KXTextWord *>(element)->~KXTextWord();
        myWordPool.free(element);
        break;
    case KXTextElement::CONTROL_ELEMENT:
        static_cast<KXTextControlElement *>(element)->~KXTextControlElement();
        myControlPool.free(element);
        break;
    case KXTextElement::IMAGE_ELEMENT:
    case KXTextElement::STYLE_ELEMENT:
    case KXTextElement::FIXED_HSPACE_ELEMENT:
        // The virtual destructor of KXTextElement lets one delete serve all three kinds.
        delete element;
        break;
    // One shared pointer may stand many times in a paragraph's vector, once for each space, so
    // deleting it here would leave the others dangling.
    default:
        break;
    }
}
