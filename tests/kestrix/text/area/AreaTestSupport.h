#ifndef AREATESTSUPPORT_H
#define AREATESTSUPPORT_H

#include <string>
#include <vector>

#include "../bookmodel/BookModelTestSupport.h"
#include "BookModel.h"
#include "BookReader.h"
#include "KXTextCursor.h"
#include "KXTextElement.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphCursor.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextWord.h"

// A book of one language filled through the book reader; the paragraph
// cursor cache is emptied around every test, as the view does when it
// drops a book, so that no cursor outlives its model.
class AreaBook {
public:
    explicit AreaBook(const std::string &language = "en")
        : model(KXSharedPtr<BookRecord>(new BookRecord("book.txt", language))), reader(model) {
        KXTextParagraphCursorCache::clear();
        reader.useMainTextModel();
    }
    ~AreaBook() { KXTextParagraphCursorCache::clear(); }

    void paragraph(const std::string &text) {
        reader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        reader.appendText(text);
        reader.closeParagraph();
    }
    void paragraphs(const std::vector<std::string> &texts) {
        for (const std::string &text : texts) {
            paragraph(text);
        }
    }

    KXTextModel &text() const { return *model.bookTextModel(); }

    KXTextCursor cursorAt(int paragraph, int element = 0, int charIndex = 0) const {
        KXTextCursor cursor(KXTextParagraphCursor::cursor(text(), paragraph));
        cursor.setPosition(element, charIndex);
        return cursor;
    }

    BookModelHooksScope hooks;
    BookModel model;
    BookReader reader;
};

// The elements of a paragraph cursor as text: a word in brackets, a
// breakable space "_", a non-breaking one "~", any other kind its number.
inline std::string describeElements(const KXTextParagraphCursor &cursor) {
    std::string text;
    for (int i = 0; i < cursor.elementCount(); ++i) {
        if (i != 0) {
            text += ' ';
        }
        const KXTextElement *element = cursor.element(i);
        switch (element->kind()) {
        case KXTextElement::WORD_ELEMENT: {
            const auto *word = static_cast<const KXTextWord *>(element);
            text += "[" + std::string(word->data(), word->size()) + "]";
            break;
        }
        case KXTextElement::HSPACE_ELEMENT:
            text += "_";
            break;
        case KXTextElement::NB_HSPACE_ELEMENT:
            text += "~";
            break;
        default:
            text += std::to_string(element->kind());
            break;
        }
    }
    return text;
}

#endif // AREATESTSUPPORT_H
