/*
 * Keeps the text style, bidi level and font in step while a paragraph's elements are walked, and
 * measures elements in that state. A caller enters a paragraph, applies the elements before a
 * position, then asks for widths, heights and descents. Style changes go through changeTextStyle,
 * which also sets the font on the area's paint context. Measurements read that shared context, so
 * they hold for the font set last. Decorated styles and measured word widths are kept outside this
 * object, in the area and in the words, and so outlast it.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "KXImageData.h"
#include "KXPaintContext.h"
#include "KXTextArea.h"
#include "KXTextControlElement.h"
#include "KXTextDecoratedStyle.h"
#include "KXTextElement.h"
#include "KXTextFixedHSpaceElement.h"
#include "KXTextForcedStyle.h"
#include "KXTextImageElement.h"
#include "KXTextParagraphCursor.h"
#include "KXTextStyle.h"
#include "KXTextStyleDecoration.h"
#include "KXTextStyleElement.h"
#include "KXTextStyleMetrics.h"
#include "KXTextStyleRegistry.h"
#include "KXTextWord.h"
#include "KXUnicodeUtil.h"

// An odd level means right to left, as wordWidth tests with the lowest bit, so a right-to-left
// area starts at 1. The font is set here so that measuring works before any element is applied.
KXTextArea::Style::Style(KXTextArea &area, const KXSharedPtr<KXTextStyle> &baseStyle)
    : myArea(area), myTextStyle(baseStyle), myBaseBidiLevel(area.isRightToLeft() ? 1 : 0) {
    bidiLevel = myBaseBidiLevel;
    setFont();
}

// Resets the bidi level but leaves the text style as it stands; styles opened earlier stay in
// force.
void KXTextArea::Style::enterParagraph(const KXTextParagraphCursor &paragraph) {
    myBaseBidiLevel = paragraph.baseBidiLevel();
    bidiLevel = myBaseBidiLevel;
}

KXPaintContext &KXTextArea::Style::context() const {
    return myArea.drawingContext();
}

// With no style the context keeps the font it had.
void KXTextArea::Style::setFont() const {
    if (myTextStyle.isNull()) {
        return;
    }
    context().setFont(myTextStyle->fontFamily(), myTextStyle->fontSize(), myTextStyle->bold(),
                      myTextStyle->italic());
}

// The word height depends on the style, so a new style drops the cached one. The font is set even
// when the style is the same, since the context belongs to the area and may hold another font by
// now.
void KXTextArea::Style::changeTextStyle(const KXSharedPtr<KXTextStyle> &style,
                                        unsigned char level) {
    if (style != myTextStyle) {
        myTextStyle = style;
        myWordHeight = -1;
    }
    setFont();
    bidiLevel = level;
}

// A start puts a decoration over the current style, and an end goes back to the base beneath it.
// The bidi level passes through unchanged.
void KXTextArea::Style::applyControl(const KXTextControlElement &control) {
    const KXTextControlEntry *entry = control.entry().get();
    if (entry == nullptr || myTextStyle.isNull()) {
        return;
    }
    if (entry->isStart()) {
        const KXTextStyleDecoration *decoration =
            KXTextStyleRegistry::instance().decoration(entry->kind());
        if (decoration != nullptr) {
            changeTextStyle(decoratedStyle(*decoration), bidiLevel);
        }
    } else if (myTextStyle->isDecorated()) {
        // An end closes whatever decoration is on top, whichever kind it
        // names: the book's controls are not trusted to nest.
        changeTextStyle(static_cast<const KXTextDecoratedStyle &>(*myTextStyle).base(), bidiLevel);
    }
}

// The reference points into the area's vector, so it is good only until the next call that adds or
// erases an entry; applyControl hands it straight to changeTextStyle.
const KXSharedPtr<KXTextStyle> &
KXTextArea::Style::decoratedStyle(const KXTextStyleDecoration &decoration) {
    // A decorated style answers from its base and its decoration alone: the
    // one made before for both is as good as a new one.
    std::vector<DecoratedStyle> &made = myArea.decoratedStyles;
    for (const DecoratedStyle &entry : made) {
        // Both are matched by identity: the same decoration over another base is another style.
        if (entry.decoration == &decoration && entry.base == myTextStyle) {
            return entry.style;
        }
    }
    // A few are enough for the kinds nested in one book; the oldest goes.
    const std::size_t Kept = 8;
    // Oldest means first made, not least used: a hit does not move its entry. With 8 held, the
    // first goes and the new one makes 8 again.
    if (made.size() >= Kept) {
        made.erase(made.begin());
    }
    made.push_back({myTextStyle, &decoration, decoration.createDecoratedStyle(myTextStyle)});
    return made.back().style;
}

// Makes a new style object on each call, so the cached word height is dropped even if the same
// entry is applied twice.
void KXTextArea::Style::applyForcedStyle(const KXTextStyleElement &element) {
    if (element.entry().isNull() || myTextStyle.isNull()) {
        return;
    }
    changeTextStyle(KXSharedPtr<KXTextStyle>(new KXTextForcedStyle(myTextStyle, *element.entry())),
                    bidiLevel);
}

void KXTextArea::Style::raiseBidiLevel() {
    // Levels are handed on as unsigned char, where one step past 255 would come out as 0 and turn
    // the direction round.
    if (bidiLevel < 255) {
        ++bidiLevel;
    }
}

void KXTextArea::Style::lowerBidiLevel() {
    // The paragraph's base level is the floor, so an end without a start changes nothing.
    if (bidiLevel > baseBidiLevel()) {
        --bidiLevel;
    }
}

void KXTextArea::Style::applyElement(const KXTextElement &element) {
    switch (element.kind()) {
    case KXTextElement::CONTROL_ELEMENT:
        applyControl(static_cast<const KXTextControlElement &>(element));
        break;
    case KXTextElement::STYLE_ELEMENT:
        applyForcedStyle(static_cast<const KXTextStyleElement &>(element));
        break;
    case KXTextElement::START_REVERSED_SEQUENCE_ELEMENT:
        raiseBidiLevel();
        break;
    case KXTextElement::END_REVERSED_SEQUENCE_ELEMENT:
        lowerBidiLevel();
        break;
    default:
        break;
    }
}

// Replays the elements from one position up to, but not including, the other: from 3 to 5 applies
// 3 and 4. Only the element index of the end cursor is read, so both must be in the same
// paragraph; the end is cut to the element count.
void KXTextArea::Style::applyElements(const KXTextCursor &from, const KXTextCursor &to) {
    if (from.isNull()) {
        return;
    }
    const KXTextParagraphCursor &paragraph = *from.paragraphCursor();
    const int last = std::min(to.elementIndex(), paragraph.elementCount());
    for (int i = std::max(from.elementIndex(), 0); i < last; ++i) {
        applyElement(*paragraph.element(i));
    }
}

// Measures count characters starting at first; a negative count means the rest of the word. A
// whole word is measured once and its width kept in the word, with -1 for not yet measured. The
// font is not stored with it, so the word's style must be applied before the first call. The width
// is capped at 32767 to fit the 16-bit field.
int KXTextArea::Style::wordWidth(const KXTextWord &word, int first, int count,
                                 bool addHyphenationSign) const {
    const bool rtl = (word.bidiLevel() & 1) != 0;
    if (first == 0 && count == -1) {
        if (word.width() == -1) {
            // The cache is part of the word only for the area's sake; the
            // word's text is what is const.
            const int measured =
                std::min(context().stringWidth(word.data(), word.size(), rtl), 32767);
            const_cast<KXTextWord &>(word).setWidth(static_cast<std::int16_t>(measured));
            return measured;
        }
        return word.width();
    }
    first = std::max(first, 0);
    const std::size_t size = word.size();
    // Positions count characters but the text is UTF-8, so they are turned into byte offsets. In
    // "été", first 1 and count 1 give bytes 2 to 3, the "t". Offsets are cut to the word's size,
    // and the start to the end, so the length cannot go negative.
    std::size_t b0 = std::min(utf8CharsToBytes(word.data(), first), size);
    std::size_t b1 =
        count < 0 ? size : std::min(utf8CharsToBytes(word.data(), first + count), size);
    b0 = std::min(b0, b1);
    if (!addHyphenationSign) {
        return context().stringWidth(word.data() + b0, static_cast<int>(b1 - b0), rtl);
    }
    std::string text(word.data() + b0, b1 - b0);
    text += '-';
    return context().stringWidth(text.data(), static_cast<int>(text.size()), rtl);
}

// A negative myImageRoom means no limit beyond the area's width; 0 is a real limit. Room 300 in an
// area 400 wide gives 300.
int KXTextArea::Style::imageBoxWidth() const {
    return myImageRoom >= 0 ? std::min(myImageRoom, myArea.width) : myArea.width;
}

// For a word, charIndex skips the characters before it; other kinds ignore it.
int KXTextArea::Style::elementWidth(const KXTextElement &element, int charIndex,
                                    const KXTextStyleMetrics &metrics) const {
    switch (element.kind()) {
    case KXTextElement::WORD_ELEMENT:
        return wordWidth(static_cast<const KXTextWord &>(element), charIndex, -1, false);
    case KXTextElement::IMAGE_ELEMENT: {
        const KXTextImageElement &image = static_cast<const KXTextImageElement &>(element);
        if (image.imageData().isNull()) {
            return 0;
        }
        return KXPaintContext::imageWidth(*image.imageData(), imageBoxWidth(), myArea.height,
                                          KXPaintContext::SCALE_KEEP_SIZE);
    }
    case KXTextElement::FIXED_HSPACE_ELEMENT:
        return context().spaceWidth() *
               static_cast<const KXTextFixedHSpaceElement &>(element).length();
    case KXTextElement::BEFORE_PARAGRAPH_ELEMENT:
    case KXTextElement::AFTER_PARAGRAPH_ELEMENT:
    case KXTextElement::EMPTY_LINE_ELEMENT:
        if (myTextStyle.isNull()) {
            return metrics.fullWidth + 1;
        }
        // Comes out wider than the full width whatever the signs of the indents, as their absolute
        // values are added. Full width 400 with indents 20, 0 and -10 gives 400 + 20 + 0 + 10 + 1
        // = 431.
        return metrics.fullWidth + std::abs(myTextStyle->leftIndent(metrics, false)) +
               std::abs(myTextStyle->rightIndent(metrics, false)) +
               std::abs(myTextStyle->firstLineIndentDelta(metrics)) + 1;
    default:
        return 0;
    }
}

int KXTextArea::Style::elementHeight(const KXTextElement &element,
                                     const KXTextStyleMetrics &metrics) {
    if (myTextStyle.isNull()) {
        return 0;
    }
    switch (element.kind()) {
    case KXTextElement::WORD_ELEMENT:
    case KXTextElement::NB_HSPACE_ELEMENT:
        if (myWordHeight == -1) {
            // Line space is a factor, taken as a whole percent: 1.5 with a string height of 20 and
            // a vertical shift of 4 gives 20 * 150 / 100 + 4 = 34. The result serves all words
            // until the style changes.
            const int percent = static_cast<int>(myTextStyle->lineSpace() * 100.0);
            myWordHeight = context().stringHeight() * percent / 100 + myTextStyle->verticalShift();
        }
        return myWordHeight;
    case KXTextElement::IMAGE_ELEMENT: {
        const KXTextImageElement &image = static_cast<const KXTextImageElement &>(element);
        const int percent = static_cast<int>(myTextStyle->lineSpace() * 100.0);
        // Only the line space beyond 100 percent is added to an image, and at least 3: factor 1.5
        // and string height 20 give 10, factor 1 gives 3.
        const int spacing = std::max(3, context().stringHeight() * (percent - 100) / 100);
        if (image.imageData().isNull()) {
            return spacing;
        }
        return KXPaintContext::imageHeight(*image.imageData(), imageBoxWidth(), myArea.height,
                                           KXPaintContext::SCALE_KEEP_SIZE) +
               spacing;
    }
    case KXTextElement::BEFORE_PARAGRAPH_ELEMENT:
        return -myTextStyle->spaceAfter(metrics);
    case KXTextElement::AFTER_PARAGRAPH_ELEMENT:
        return -myTextStyle->spaceBefore(metrics);
    case KXTextElement::EMPTY_LINE_ELEMENT:
        return context().stringHeight();
    default:
        return 0;
    }
}

int KXTextArea::Style::elementDescent(const KXTextElement &element) const {
    return element.kind() == KXTextElement::WORD_ELEMENT ? context().descent() : 0;
}
