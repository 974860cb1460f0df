#include <algorithm>
#include <vector>

#include "KXPaintContext.h"
#include "KXTextAreaController.h"
#include "KXTextControlElement.h"
#include "KXTextElement.h"
#include "KXTextHyphenator.h"
#include "KXTextLineInfo.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphCursor.h"
#include "KXTextPartialInfo.h"
#include "KXTextStyle.h"
#include "KXTextStyleMetrics.h"
#include "KXTextStyleRegistry.h"
#include "KXTextTreeNodeInfo.h"
#include "KXTextTreeParagraph.h"
#include "KXTextWord.h"

namespace {

// The text kind the book readers put around a picture given outside any
// paragraph (a cover, a picture between paragraphs): the "Image" style.
constexpr unsigned char PictureParagraphKind = 10;

// A picture of its own stands centred on its line: the first-line indent of
// a paragraph of text would push it right by the indent (a cover by 40
// pixels, or its half where it is narrower than the line).
bool startsPictureParagraph(const KXTextParagraphCursor &paragraph) {
    // The kinds the paragraph opens in come first, the picture's among them.
    for (int i = 0; i < paragraph.elementCount(); ++i) {
        const KXTextElement &element = *paragraph.element(i);
        if (element.kind() != KXTextElement::CONTROL_ELEMENT) {
            return false;
        }
        const KXSharedPtr<KXTextControlEntry> &entry =
            static_cast<const KXTextControlElement &>(element).entry();
        if (!entry.isNull() && entry->isStart() && entry->kind() == PictureParagraphKind) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace {

// Whether a line may end before an element of newKind that follows one of
// kind. A non-breaking space ends a line only while spaceBreakAllowed.
bool mayBreakBefore(int kind, int newKind, bool spaceBreakAllowed, bool &spaceBreakNow) {
    switch (newKind) {
    case KXTextElement::NB_HSPACE_ELEMENT:
        spaceBreakNow = spaceBreakAllowed;
        return spaceBreakAllowed;
    case KXTextElement::WORD_ELEMENT:
        // Two words with no space between: the element builder cut them
        // at a break opportunity.
        return kind == KXTextElement::WORD_ELEMENT;
    case KXTextElement::START_REVERSED_SEQUENCE_ELEMENT:
    case KXTextElement::END_REVERSED_SEQUENCE_ELEMENT:
        if (kind == KXTextElement::WORD_ELEMENT) {
            return false;
        }
        return true;
    case KXTextElement::IMAGE_ELEMENT:
    case KXTextElement::CONTROL_ELEMENT:
        return false;
    default:
        return true;
    }
}

// A style may ask for indents no page can honour (margins of 50,000
// pixels, or of a billion per cent either way): the text keeps inside the
// area, and the two indents together leave it a quarter of the width at
// least, each giving up room in proportion to what it asked.
void boundIndents(int width, int &left, int &right) {
    left = std::max(left, 0);
    right = std::max(right, 0);
    const long most = std::max(0, width - width / 4);
    const long asked = long(left) + long(right);
    if (asked > most) {
        left = static_cast<int>(long(left) * most / asked);
        right = static_cast<int>(long(right) * most / asked);
    }
}

KXSharedPtr<KXTextLineInfo> unreachable(const KXSharedPtr<KXTextLineInfo> &line) {
    line->height = KXTextLineInfo::UnreachableHeight;
    return line;
}

} // namespace

namespace {

// The line of lines, in the order of their starts, that starts at start;
// null when none does.
KXSharedPtr<KXTextLineInfo> lineStartingAt(const std::vector<KXSharedPtr<KXTextLineInfo>> &lines,
                                           const KXTextCursor &start) {
    // Pages are laid out forward: a line past the last one kept is not
    // there, known at the cost of one comparison instead of a search.
    if (lines.empty() || lines.back()->start.isBefore(start)) {
        return KXSharedPtr<KXTextLineInfo>();
    }
    const auto found =
        std::lower_bound(lines.begin(), lines.end(), start,
                         [](const KXSharedPtr<KXTextLineInfo> &line, const KXTextCursor &position) {
                             return line->start.isBefore(position);
                         });
    return start.isBefore((*found)->start) ? KXSharedPtr<KXTextLineInfo>() : *found;
}

} // namespace

KXSharedPtr<KXTextLineInfo> KXTextAreaController::cachedLine(const KXTextCursor &start) const {
    const KXSharedPtr<KXTextLineInfo> kept = lineStartingAt(myPageLines, start);
    return kept.isNull() ? lineStartingAt(lineInfoCache, start) : kept;
}

void KXTextAreaController::keepLine(const KXSharedPtr<KXTextLineInfo> &line) {
    // Mostly after every line kept: lines are laid out in order.
    if (lineInfoCache.empty() || lineInfoCache.back()->start.isBefore(line->start)) {
        lineInfoCache.push_back(line);
        return;
    }
    const auto at =
        std::lower_bound(lineInfoCache.begin(), lineInfoCache.end(), line->start,
                         [](const KXSharedPtr<KXTextLineInfo> &kept, const KXTextCursor &position) {
                             return kept->start.isBefore(position);
                         });
    if (at == lineInfoCache.end() || line->start.isBefore((*at)->start)) {
        lineInfoCache.insert(at, line);
    }
}

KXSharedPtr<KXTextLineInfo>
KXTextAreaController::repeatedLine(const KXSharedPtr<KXTextLineInfo> &whole,
                                   const KXTextCursor &start) {
    if (whole.isNull() || !start.isStartOfParagraph() || !whole->nodeInfo.isNull()) {
        return KXSharedPtr<KXTextLineInfo>();
    }
    // One paragraph object has one list of records, so its elements are
    // alike but for the marks of words, which take no room.
    const KXSharedPtr<KXTextParagraphCursor> &paragraph = start.paragraphCursor();
    const KXTextParagraphCursor &like = *whole->start.paragraphCursor();
    if (&like.paragraph() != &paragraph->paragraph() ||
        like.elementCount() != paragraph->elementCount() ||
        like.baseBidiLevel() != paragraph->baseBidiLevel()) {
        return KXSharedPtr<KXTextLineInfo>();
    }
    const KXSharedPtr<KXTextLineInfo> cached = cachedLine(start);
    if (!cached.isNull()) {
        return cached;
    }
    const KXSharedPtr<KXTextLineInfo> line(new KXTextLineInfo(*whole));
    line->start = start;
    line->realStart = start;
    line->realStart.setPosition(whole->realStart.elementIndex(), 0);
    line->end = start;
    line->end.toParagraphEnd();
    keepLine(line);
    return line;
}

KXSharedPtr<KXTextLineInfo>
KXTextAreaController::layOutLine(Style &style, const KXTextCursor &start, const KXTextCursor &end) {
    const bool hyphenationEnabled = KXTextStyleRegistry::instance().autoHyphenationOption.value();

    if (!start.isNull() && start.isStartOfParagraph()) {
        style.enterParagraph(*start.paragraphCursor());
    }
    if (!start.isNull()) {
        const KXSharedPtr<KXTextLineInfo> cached = cachedLine(start);
        if (!cached.isNull()) {
            style.applyElements(cached->start, cached->end);
            return cached;
        }
    }
    const KXSharedPtr<KXTextLineInfo> line(
        new KXTextLineInfo(start, style.textStyle(), style.bidiLevel));
    if (start.isNull() || end.isNull() || style.textStyle().isNull()) {
        return unreachable(line);
    }
    const KXTextParagraphCursor &paragraph = *start.paragraphCursor();
    const int count = paragraph.elementCount();
    const int endIndex = end.elementIndex();
    const bool isFirstLine = start.isStartOfParagraph();

    if (paragraph.paragraph().kind() == KXTextParagraph::TREE_PARAGRAPH) {
        line->nodeInfo = KXTextTreeNodeInfo::make(
            static_cast<const KXTextTreeParagraph &>(paragraph.paragraph()), paragraph.index(),
            isFirstLine);
    }

    KXTextCursor contentStart = start;
    if (isFirstLine) {
        while (contentStart.elementIndex() != endIndex) {
            if (contentStart.elementIndex() >= count) {
                return unreachable(line);
            }
            const KXTextElement &element = *paragraph.element(contentStart.elementIndex());
            if (element.kind() != KXTextElement::CONTROL_ELEMENT &&
                element.kind() != KXTextElement::STYLE_ELEMENT) {
                break;
            }
            style.applyElement(element);
            contentStart.nextElement();
        }
        line->startStyle = style.textStyle();
        line->startBidiLevel = style.bidiLevel;
        line->realStart = contentStart;
    }

    const KXSharedPtr<KXTextStyle> styleNow = style.textStyle();
    const KXTextStyleMetrics metrics(styleNow->fontSize(), styleNow->fontSize() / 2, width, height);
    // The indents of a paragraph's own start and end sides.
    const bool rtl = paragraph.baseBidiLevel() == 1;
    KXPaintContext &drawing = drawingContext();
    line->leftIndent = styleNow->leftIndent(metrics, rtl);
    if (isFirstLine && !startsPictureParagraph(paragraph)) {
        const std::int16_t delta = styleNow->firstLineIndentDelta(metrics);
        line->leftIndent = delta <= 39 ? 40 : line->leftIndent + delta;
    }
    if (!line->nodeInfo.isNull()) {
        const int unit = (drawing.stringHeight() + 2) / 3;
        line->leftIndent +=
            4 * unit * (static_cast<int>(line->nodeInfo->verticalLinesStack.size()) + 1);
    }
    int rightIndent = styleNow->rightIndent(metrics, rtl);
    boundIndents(width, line->leftIndent, rightIndent);
    line->rightIndent = rightIndent;
    line->width = line->leftIndent;

    if (contentStart.elementIndex() == endIndex) {
        line->end = contentStart;
        return line;
    }

    KXTextPartialInfo snapshot(*line, contentStart);
    const int maxWidth = width - line->rightIndent;
    style.setImageRoom(imageRoom(*line));
    int lastSpaceWidth = 0;
    bool wordOccurred = false;
    bool removeLastSpace = false;
    bool forceHyphenation = false;
    bool spaceBreakAllowed = true;
    KXSharedPtr<KXTextStyle> lineEndStyle = style.textStyle();
    unsigned char lineEndLevel = style.bidiLevel;
    if (contentStart.elementIndex() >= count || contentStart.elementIndex() < 0) {
        return unreachable(line);
    }
    int kind = paragraph.element(contentStart.elementIndex())->kind();

    bool overflowed = false;
    while (snapshot.cursor.elementIndex() != endIndex) {
        const int index = snapshot.cursor.elementIndex();
        if (index >= count) {
            return unreachable(line);
        }
        const KXTextElement &element = *paragraph.element(index);
        snapshot.width += style.elementWidth(element, snapshot.cursor.charIndex(), metrics);
        snapshot.height = std::max(snapshot.height, style.elementHeight(element, metrics));
        snapshot.descent = std::max(snapshot.descent, style.elementDescent(element));
        style.applyElement(element);

        switch (element.kind()) {
        case KXTextElement::WORD_ELEMENT:
        case KXTextElement::IMAGE_ELEMENT:
            wordOccurred = true;
            snapshot.isVisible = true;
            break;
        case KXTextElement::HSPACE_ELEMENT:
        case KXTextElement::NB_HSPACE_ELEMENT:
            // Spaces before the first word, and a second run of spaces,
            // take no room.
            if (wordOccurred) {
                ++snapshot.spaceCounter;
                wordOccurred = false;
                lastSpaceWidth = drawing.spaceWidth();
                snapshot.width += lastSpaceWidth;
            }
            break;
        case KXTextElement::EMPTY_LINE_ELEMENT:
            snapshot.isVisible = true;
            break;
        default:
            break;
        }

        if (snapshot.width > maxWidth) {
            if (line->end.elementIndex() != start.elementIndex()) {
                overflowed = true;
                break;
            }
            // Nothing placed yet: the element stays on the line even though
            // it does not fit, unless a word can be hyphenated.
            if (hyphenationEnabled && style.textStyle()->allowHyphenations() &&
                element.kind() == KXTextElement::WORD_ELEMENT) {
                forceHyphenation = true;
                overflowed = true;
                break;
            }
        }

        snapshot.cursor.nextElement();
        bool spaceBreakNow = false;
        bool mayEnd = true;
        if (snapshot.cursor.elementIndex() != endIndex) {
            if (snapshot.cursor.elementIndex() >= count) {
                return unreachable(line);
            }
            const int newKind = paragraph.element(snapshot.cursor.elementIndex())->kind();
            mayEnd = mayBreakBefore(kind, newKind, spaceBreakAllowed, spaceBreakNow);
            kind = newKind;
        }
        if (mayEnd) {
            snapshot.applyTo(*line);
            lineEndStyle = style.textStyle();
            lineEndLevel = style.bidiLevel;
            spaceBreakAllowed = spaceBreakNow;
            removeLastSpace = !wordOccurred && line->spaceCounter > 0;
        }
    }

    if (overflowed && hyphenationEnabled && style.textStyle()->allowHyphenations()) {
        const int index = snapshot.cursor.elementIndex();
        const KXTextElement &element = *paragraph.element(index);
        if (element.kind() == KXTextElement::WORD_ELEMENT) {
            const KXTextWord &word = static_cast<const KXTextWord &>(element);
            const int entered = snapshot.cursor.charIndex();
            snapshot.width -= style.elementWidth(word, entered, metrics);
            const int spaceLeft = maxWidth - snapshot.width;
            if (forceHyphenation || (word.length() > 3 && spaceLeft > 2 * drawing.spaceWidth())) {
                const std::vector<unsigned char> mask =
                    KXTextHyphenator::instance().info(word.data(), word.size());
                int pos = word.length() - 1;
                // A prefix only widens as it grows: the positions from where
                // the bare prefix is already too wide are passed over at
                // once, found by halving, so a long word costs a few widths
                // a line instead of one for each of its characters.
                if (pos - entered > 64 &&
                    style.wordWidth(word, entered, pos - entered, false) > spaceLeft) {
                    int fits = entered;
                    while (pos - fits > 1) {
                        const int middle = fits + (pos - fits) / 2;
                        if (style.wordWidth(word, entered, middle - entered, false) > spaceLeft) {
                            pos = middle;
                        } else {
                            fits = middle;
                        }
                    }
                }
                int subwordWidth = 0;
                while (pos > entered) {
                    if (pos < static_cast<int>(mask.size()) && mask[pos] != 0) {
                        subwordWidth =
                            style.wordWidth(word, entered, pos - entered, !hyphenBefore(word, pos));
                        if (subwordWidth <= spaceLeft) {
                            break;
                        }
                    }
                    --pos;
                }
                bool wholeRest = false;
                if (pos <= entered && line->end.elementIndex() <= line->realStart.elementIndex()) {
                    pos = word.length();
                    subwordWidth = style.elementWidth(word, entered, metrics);
                    wholeRest = true;
                }
                if (pos > entered) {
                    snapshot.width += subwordWidth;
                    snapshot.applyTo(*line);
                    lineEndStyle = style.textStyle();
                    lineEndLevel = style.bidiLevel;
                    removeLastSpace = false;
                    if (wholeRest) {
                        // The whole word is on the line: the line ends after
                        // it, not at its last character, where painting
                        // would take it for a broken word and add a hyphen.
                        line->end.nextElement();
                    } else {
                        line->end.setCharIndex(pos);
                    }
                }
            }
        }
    }

    if (removeLastSpace) {
        line->width -= lastSpaceWidth;
        --line->spaceCounter;
    }
    // The style in force is the context's font already: only a line that
    // ends before its last element goes back to another one.
    if (lineEndStyle != style.textStyle() || lineEndLevel != style.bidiLevel) {
        style.changeTextStyle(lineEndStyle, lineEndLevel);
    }
    if (isFirstLine) {
        line->height += line->startStyle->spaceBefore(metrics);
    }
    if (line->end.elementIndex() == count) {
        line->vSpaceAfter = style.textStyle()->spaceAfter(metrics);
    }
    if (line->end.elementIndex() != endIndex || endIndex == count) {
        keepLine(line);
    }
    return line;
}
