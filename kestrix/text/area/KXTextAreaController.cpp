#include "KXTextAreaController.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "KXTextLineInfo.h"
#include "KXTextParagraphCursor.h"
#include "KXTextParagraphCursorCache.h"

namespace {

// A page of the six-inch panel shows well under a hundred lines.
const std::size_t MaxPageLines = 1024;

} // namespace

KXTextAreaController::KXTextAreaController(KXPaintContext &context, const Properties &properties)
    : KXTextArea(context, properties) {}

KXTextAreaController::~KXTextAreaController() = default;

void KXTextAreaController::clear() {
    KXTextArea::clear();
    paintState = NoPage;
    KXTextParagraphCursorCache::clear();
}

void KXTextAreaController::setModel(const KXSharedPtr<KXTextModel> &newModel) {
    KXTextArea::setModel(newModel);
    paintState = startCursor.isNull() && endCursor.isNull() ? NoPage : StartKnown;
}

void KXTextAreaController::reportLayoutFailure(const char *message) {
    std::printf("%s\n", message);
    std::fflush(stdout);
    raiseDecodeExitFlag();
}

void KXTextAreaController::requestScroll(bool forward, std::int32_t mode, std::int32_t amount) {
    if (paintState != PageReady) {
        return;
    }
    paintState = forward ? ScrollForwardPending : ScrollBackwardPending;
    scrollMode = mode;
    scrollAmount = amount;
}

bool KXTextAreaController::preparePage() {
    if (paintState == NoPage || paintState == PageReady) {
        return false;
    }
    // The page's lines stay for reuse as they are, in page order: a page
    // turned forward asks for none of them, and they need no tree.
    myPageLines = lineInfos;
    switch (paintState) {
    case StartKnown:
        endCursor = buildInfos(startCursor);
        if (hasNoVisibleLine()) {
            // A page of nothing but controls and spaces would never move the
            // reader on: start after its first line instead.
            KXTextCursor next = lineEndFromTop(1);
            if (!next.isNull()) {
                if (next.isEndOfParagraph()) {
                    next.nextParagraph();
                }
                startCursor = next;
                endCursor = buildInfos(startCursor);
            }
        }
        break;
    case EndKnown:
        startCursor = findPageStart(endCursor, PixelUnit, height);
        endCursor = buildInfos(startCursor);
        break;
    case ScrollForwardPending:
        scrollForward();
        break;
    case ScrollBackwardPending:
        scrollBackward();
        break;
    default:
        break;
    }
    paintState = PageReady;
    myPageLines.clear();
    lineInfoCache.clear();
    return true;
}

void KXTextAreaController::scrollForward() {
    if (endCursor.isNull()) {
        return;
    }
    if (endCursor.paragraphCursor()->isLast() && endCursor.isEndOfParagraph()) {
        return;
    }
    KXTextCursor candidate;
    switch (scrollMode) {
    case ScrollByLines:
        candidate = lineEndFromTop(scrollAmount);
        if (!candidate.isNull() && candidate.isEndOfParagraph()) {
            candidate.nextParagraph();
        }
        break;
    case ScrollKeepLines:
        candidate = lineStartFromBottom(scrollAmount);
        break;
    case ScrollByPercent:
        candidate = lineEndAtPercent(scrollAmount);
        break;
    default:
        break;
    }
    if (!candidate.isNull() && candidate == startCursor) {
        candidate = lineEndFromTop(1);
    }
    const KXTextCursor oldEnd = endCursor;
    if (!candidate.isNull()) {
        const KXTextCursor end = buildInfos(candidate);
        if (!hasNoVisibleLine() && (scrollMode != ScrollKeepLines || end != oldEnd)) {
            startCursor = candidate;
            endCursor = end;
            return;
        }
        // A page of empty lines moves on to where it ends, and that page
        // is the one just built: a run of empty lines is laid out once.
        if (candidate == oldEnd) {
            startCursor = oldEnd;
            endCursor = end;
            return;
        }
    }
    startCursor = oldEnd;
    endCursor = buildInfos(startCursor);
}

void KXTextAreaController::scrollBackward() {
    if (startCursor.isNull() || endCursor.isNull()) {
        return;
    }
    const bool atTextStart =
        startCursor.paragraphCursor()->isFirst() && startCursor.isStartOfParagraph();
    std::printf(" %d,%d,%d\n", endCursor.paragraphCursor()->isFirst() ? 1 : 0,
                endCursor.isStartOfParagraph() ? 1 : 0, atTextStart ? 0 : 1);
    if (atTextStart) {
        return;
    }
    switch (scrollMode) {
    case ScrollWholePage:
        startCursor = findPageStart(startCursor, PixelUnit, height);
        break;
    case ScrollKeepLines: {
        KXTextCursor kept = lineEndFromTop(scrollAmount);
        if (!kept.isNull() && kept == endCursor) {
            kept = lineStartFromBottom(1);
        }
        if (!kept.isNull()) {
            const KXTextCursor start = findPageStart(kept, PixelUnit, height);
            startCursor =
                start != startCursor ? start : findPageStart(startCursor, PixelUnit, height);
        } else {
            startCursor = findPageStart(startCursor, PixelUnit, height);
        }
        break;
    }
    case ScrollByLines:
        startCursor = findPageStart(startCursor, LineUnit, scrollAmount);
        break;
    case ScrollByPercent:
        startCursor = findPageStart(startCursor, PixelUnit, percentOfHeight(scrollAmount));
        break;
    default:
        break;
    }
    endCursor = buildInfos(startCursor);
    if (hasNoVisibleLine()) {
        startCursor = findPageStart(startCursor, LineUnit, 1);
        endCursor = buildInfos(startCursor);
    }
}

std::int32_t KXTextAreaController::percentOfHeight(std::int32_t percent) const {
    if (percent <= 0 || height <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(static_cast<long long>(percent) * height / 100);
}

void KXTextAreaController::placeStartCursor(std::int32_t paragraph, std::int32_t element,
                                            std::int32_t charIndex) {
    if (paintState == NoPage) {
        return;
    }
    if (startCursor.isNull()) {
        startCursor = endCursor;
    }
    startCursor.moveToParagraph(paragraph);
    startCursor.setPosition(element, charIndex);
    endCursor.setParagraphCursor(KXSharedPtr<KXTextParagraphCursor>());
    lineInfos.clear();
    paintState = StartKnown;
}

void KXTextAreaController::placeEndCursor(std::int32_t paragraph, std::int32_t element,
                                          std::int32_t charIndex) {
    if (paintState == NoPage) {
        return;
    }
    if (endCursor.isNull()) {
        endCursor = startCursor;
    }
    endCursor.moveToParagraph(paragraph);
    if (paragraph > 0 && element == 0 && charIndex == 0) {
        // The page ends where paragraph p begins.
        endCursor.previousParagraph();
        endCursor.toParagraphEnd();
    } else {
        endCursor.setPosition(element, charIndex);
    }
    startCursor.setParagraphCursor(KXSharedPtr<KXTextParagraphCursor>());
    lineInfos.clear();
    paintState = EndKnown;
}

void KXTextAreaController::rebuild(bool strong) {
    if (paintState == NoPage) {
        return;
    }
    if (paintState == ScrollForwardPending || paintState == ScrollBackwardPending) {
        preparePage();
    }
    lineInfos.clear();
    if (strong) {
        KXTextParagraphCursorCache::clear();
        lineInfoCache.clear();
        decoratedStyles.clear();
    }
    // Rebuilt elements may be fewer than before: the position is clamped so
    // that the next page does not start past its paragraph.
    if (!startCursor.isNull()) {
        if (strong) {
            startCursor.rebuild();
            startCursor.setPosition(startCursor.elementIndex(), startCursor.charIndex());
        }
        endCursor.setParagraphCursor(KXSharedPtr<KXTextParagraphCursor>());
        paintState = StartKnown;
    } else if (!endCursor.isNull()) {
        if (strong) {
            endCursor.rebuild();
            endCursor.setPosition(endCursor.elementIndex(), endCursor.charIndex());
        }
        paintState = EndKnown;
    }
}

KXTextCursor KXTextAreaController::buildInfos(const KXTextCursor &start) {
    lineInfos.clear();
    KXTextCursor cursor = start;
    if (cursor.isNull()) {
        return cursor;
    }
    std::int32_t remaining = height;
    int accepted = 0;
    // The last paragraph laid out whole in one line from its start: a
    // paragraph of the same object (a run of empty lines) has that line.
    KXSharedPtr<KXTextLineInfo> wholeLine;
    for (;;) {
        KXTextCursor paragraphStart = cursor;
        paragraphStart.toParagraphStart();
        KXTextCursor paragraphEnd = cursor;
        paragraphEnd.toParagraphEnd();

        // A paragraph that takes its line over needs no style of its own.
        KXSharedPtr<KXTextLineInfo> repeated = repeatedLine(wholeLine, cursor);
        std::optional<Style> style;
        if (repeated.isNull()) {
            style.emplace(*this, properties.baseStyle());
            style->enterParagraph(*paragraphStart.paragraphCursor());
            style->applyElements(paragraphStart, cursor);
        }
        KXTextCursor lineStart = cursor;
        while (lineStart.elementIndex() != paragraphEnd.elementIndex()) {
            KXSharedPtr<KXTextLineInfo> line = std::move(repeated);
            if (line.isNull()) {
                line = layOutLine(*style, lineStart, paragraphEnd);
                if (lineStart.isStartOfParagraph() && line->end == paragraphEnd) {
                    wholeLine = line;
                }
            }
            if (line->height == KXTextLineInfo::UnreachableHeight) {
                reportLayoutFailure("buildInfos wordnumber is null------------------");
                return cursor;
            }
            remaining -= line->height + line->descent;
            if (accepted > 0 && remaining < 0) {
                break;
            }
            remaining -= line->vSpaceAfter;
            cursor = line->end;
            lineInfos.push_back(line);
            if (remaining < 0) {
                break;
            }
            // Lines without height (empty paragraphs) would gather a whole
            // run of them into one page, held in memory at once: a page
            // ends after far more lines than the panel can show.
            if (lineInfos.size() >= MaxPageLines) {
                return cursor;
            }
            ++accepted;
            lineStart = line->end;
        }
        if (!cursor.isEndOfParagraph()) {
            return cursor;
        }
        if (!cursor.nextParagraph() || cursor.paragraphCursor()->isEndOfSection() ||
            remaining < 0) {
            return cursor;
        }
    }
}

KXTextCursor KXTextAreaController::findPageStart(const KXTextCursor &end, MeasureUnit unit,
                                                 std::int32_t size) {
    if (end.isNull()) {
        return end;
    }
    KXTextCursor cursor = end;
    size -= measureParagraph(cursor, true, unit);
    bool moved = !cursor.isStartOfParagraph();
    cursor.toParagraphStart();
    while (size > 0) {
        // Once the page holds text of a section it never reaches back over
        // that section's start.
        if (moved && cursor.paragraphCursor()->isEndOfSection()) {
            break;
        }
        if (!cursor.previousParagraph()) {
            break;
        }
        if (!cursor.paragraphCursor()->isEndOfSection()) {
            moved = true;
        }
        size -= measureParagraph(cursor, false, unit);
    }
    skipForward(cursor, unit, -size);
    // Skipping every line of a paragraph leaves the cursor at its end: the
    // page starts with the next paragraph, and says so, as a page reached
    // forward does.
    if (cursor.isEndOfParagraph() && !cursor.paragraphCursor()->isLast()) {
        KXTextCursor next = cursor;
        if (next.nextParagraph() && !next.paragraphCursor()->isEndOfSection()) {
            cursor = next;
        }
    }
    if (unit != LineUnit) {
        bool same = cursor == end;
        if (!same && cursor.isEndOfParagraph() && end.isStartOfParagraph()) {
            KXTextCursor next = cursor;
            next.nextParagraph();
            same = next == end;
        }
        if (same) {
            // A page that would not move goes back by one line instead.
            cursor = findPageStart(end, LineUnit, 1);
        }
    }
    return cursor;
}

std::int32_t KXTextAreaController::measureParagraph(const KXTextCursor &cursor, bool beforeCursor,
                                                    MeasureUnit unit) {
    if (cursor.isNull()) {
        return 0;
    }
    KXTextCursor from = cursor;
    from.toParagraphStart();
    KXTextCursor to = cursor;
    if (!beforeCursor) {
        to.toParagraphEnd();
    }
    Style style(*this, properties.baseStyle());
    std::int32_t total = 0;
    while (from.elementIndex() != to.elementIndex()) {
        const KXSharedPtr<KXTextLineInfo> line = layOutLine(style, from, to);
        // A line that cannot be built or does not move on ends the
        // measuring; the page built from here reports it.
        if (line->height == KXTextLineInfo::UnreachableHeight || !from.isBefore(line->end)) {
            break;
        }
        from = line->end;
        total += lineSize(*line, unit);
    }
    return total;
}

void KXTextAreaController::skipForward(KXTextCursor &cursor, MeasureUnit unit, std::int32_t size) {
    if (cursor.isNull()) {
        return;
    }
    KXTextCursor paragraphStart = cursor;
    paragraphStart.toParagraphStart();
    KXTextCursor paragraphEnd = cursor;
    paragraphEnd.toParagraphEnd();
    Style style(*this, properties.baseStyle());
    style.enterParagraph(*paragraphStart.paragraphCursor());
    style.applyElements(paragraphStart, cursor);
    while (!cursor.isEndOfParagraph() && size > 0) {
        const KXSharedPtr<KXTextLineInfo> line = layOutLine(style, cursor, paragraphEnd);
        if (line->height == KXTextLineInfo::UnreachableHeight || !cursor.isBefore(line->end)) {
            break;
        }
        cursor = line->end;
        size -= lineSize(*line, unit);
    }
}

std::int32_t KXTextAreaController::lineSize(const KXTextLineInfo &line, MeasureUnit unit) {
    if (unit == PixelUnit) {
        return line.height + line.descent + line.vSpaceAfter;
    }
    return line.isVisible ? 1 : 0;
}

bool KXTextAreaController::hasNoVisibleLine() const {
    for (const KXSharedPtr<KXTextLineInfo> &line : lineInfos) {
        if (line->isVisible) {
            return false;
        }
    }
    return true;
}

KXTextCursor KXTextAreaController::lineEndFromTop(std::int32_t n) const {
    if (lineInfos.empty() || n <= 0) {
        return KXTextCursor();
    }
    std::int32_t visible = 0;
    for (const KXSharedPtr<KXTextLineInfo> &line : lineInfos) {
        if (line->isVisible && ++visible == n) {
            return line->end;
        }
    }
    return lineInfos.back()->end;
}

KXTextCursor KXTextAreaController::lineStartFromBottom(std::int32_t n) const {
    if (lineInfos.empty() || n <= 0) {
        return KXTextCursor();
    }
    std::int32_t visible = 0;
    for (std::size_t i = lineInfos.size() - 1; i > 0; --i) {
        if (lineInfos[i]->isVisible && ++visible == n) {
            return lineInfos[i]->start;
        }
    }
    return lineInfos.front()->start;
}

KXTextCursor KXTextAreaController::lineEndAtPercent(std::int32_t percent) const {
    if (lineInfos.empty()) {
        return KXTextCursor();
    }
    std::int32_t left = percentOfHeight(percent);
    bool seen = false;
    for (const KXSharedPtr<KXTextLineInfo> &line : lineInfos) {
        seen = seen || line->isVisible;
        left -= lineSize(*line, PixelUnit);
        if (seen && left <= 0) {
            return line->end;
        }
    }
    return lineInfos.back()->end;
}
