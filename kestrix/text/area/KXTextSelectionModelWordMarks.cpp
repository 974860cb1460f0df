// The device dictionary's word mark, kept as the selection of the area so
// that the page painting shows it. The device has no pointer: the mark is
// found by probing the element areas of the page last painted, point by
// point in view coordinates, and moved with the direction keys.

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QByteArray>
#include <QTextCodec>

#include "KXTextArea.h"
#include "KXTextElement.h"
#include "KXTextParagraphCursor.h"
#include "KXTextSelectionModel.h"
#include "KXTextStyle.h"
#include "KXTextStyleMetrics.h"
#include "KXTextWord.h"
#include "KXUnicodeUtil.h"
#include "KXWordMarkGlobals.h"

namespace {

// Rows of the device's 600 x 800 screen in view coordinates: a mark moved
// up to this row or above wraps to the bottom of the page, one moved below
// the lower limit wraps to the top.
constexpr int TopWrapRow = 35;
constexpr int BottomWrapStart = 806;
constexpr int BottomWrapRow = 770;

void trace(int line) {
    std::printf("~~~%s,%d~~\n", "kestrix/text/area/KXTextSelectionModelWordMarks", line);
    std::fflush(stdout);
}

// A run of view columns [from, to) of one row where every probe answers the
// same element area (or none). Probing every pixel would take a quarter of a
// second per key on the device; the answer can only change where an area
// of the row begins or ends, so one probe per run gives the same result.
struct ProbeRun {
    int from;
    int to;
    const KXTextElementArea *area;
};

std::vector<ProbeRun> probeRuns(const KXTextArea &area, int y, int x0) {
    std::vector<ProbeRun> runs;
    const int right = area.width;
    if (x0 >= right) {
        return runs;
    }
    const int row = y - area.vOffset;
    std::vector<int> cuts{x0};
    for (const KXTextElementArea &a : area.elementAreas) {
        if (a.YStart <= row && row <= a.YEnd) {
            for (const int cut : {a.XStart + area.hOffset, a.XEnd + 1 + area.hOffset}) {
                if (cut > x0 && cut < right) {
                    cuts.push_back(cut);
                }
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    runs.reserve(cuts.size());
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        const int to = k + 1 < cuts.size() ? cuts[k + 1] : right;
        runs.push_back(ProbeRun{cuts[k], to, area.elementAreaAt(cuts[k], y, true)});
    }
    return runs;
}

bool isWordArea(const KXTextElementArea *area) {
    return area != nullptr && area->Kind == KXTextElement::WORD_ELEMENT;
}

bool isSameWord(const KXTextCursor &a, const KXTextCursor &b) {
    return a.paragraphIndex() == b.paragraphIndex() && a.elementIndex() == b.elementIndex() &&
           a.charIndex() == b.charIndex();
}

} // namespace

const KXTextElementArea *KXTextSelectionModel::scan(int x0, int y0, int rows) {
    if (rows <= 0 || x0 >= myArea.width) {
        return nullptr;
    }
    const int end = y0 + rows;
    std::vector<int> cuts{y0};
    for (const KXTextElementArea &a : myArea.elementAreas) {
        for (const int cut : {a.YStart + myArea.vOffset, a.YEnd + 1 + myArea.vOffset}) {
            if (cut > y0 && cut < end) {
                cuts.push_back(cut);
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (const int y : cuts) {
        for (const ProbeRun &run : probeRuns(myArea, y, x0)) {
            if (isWordArea(run.area)) {
                WordMarkX = run.from;
                WordMarkY = y;
                return run.area;
            }
        }
    }
    WordMarkX = myArea.width - 1;
    WordMarkY = end - 1;
    return nullptr;
}

const KXTextElementArea *KXTextSelectionModel::probeRow(int x0, bool writeX) {
    const std::vector<ProbeRun> runs = probeRuns(myArea, WordMarkY, x0);
    for (const ProbeRun &run : runs) {
        if (isWordArea(run.area)) {
            if (writeX) {
                WordMarkX = run.from;
            }
            return run.area;
        }
    }
    if (writeX && !runs.empty()) {
        WordMarkX = myArea.width - 1;
    }
    return nullptr;
}

void KXTextSelectionModel::setMark(const KXTextElementArea &hit) {
    WordMarkCursor = myArea.startCursor;
    if (!myArea.model.isNull()) {
        // The paragraph the cache hands out now: the area's start cursor may
        // hold one made before the text caches were last emptied (the book
        // opens, the font changes), which isMarked would take for another
        // book's, and the mark would answer no word.
        WordMarkCursor.setParagraphCursor(
            KXTextParagraphCursor::cursor(*myArea.model, hit.ParagraphIndex));
    } else {
        WordMarkCursor.moveToParagraph(hit.ParagraphIndex);
    }
    WordMarkCursor.setPosition(hit.ElementIndex, 0);
}

bool KXTextSelectionModel::isMarked() const {
    // A mark left from another book must not be read: its words point into
    // that book's text, which may be gone. The paragraph must be the one the
    // area's model hands out now (a new model may take the old one's
    // address, but the cursor cache was emptied with the old book).
    if (WordMarkCursor.isNull() || myArea.model.isNull() ||
        KXTextParagraphCursor::cursor(*myArea.model, WordMarkCursor.paragraphIndex()).get() !=
            WordMarkCursor.paragraphCursor().get()) {
        return false;
    }
    const KXTextElement *element = WordMarkCursor.element();
    return element != nullptr && element->kind() == KXTextElement::WORD_ELEMENT;
}

bool KXTextSelectionModel::measureMark(MarkSize &size) {
    if (!isMarked()) {
        return false;
    }
    const KXSharedPtr<KXTextStyle> base = myArea.properties.baseStyle();
    const KXTextElement *element = WordMarkCursor.element();
    if (base.isNull() || element == nullptr) {
        return false;
    }
    const KXTextStyleMetrics metrics(base->fontSize(), base->fontSize() / 2, myArea.width,
                                     myArea.height);
    KXTextArea::Style style(myArea, base);
    size.height = style.elementHeight(*element, metrics);
    size.spaceAfter = base->spaceAfter(metrics);
    size.width = style.elementWidth(*element, 0, metrics);
    return true;
}

QString KXTextSelectionModel::markWordAtCursor() {
    if (!isMarked()) {
        return QString();
    }
    const auto *word = static_cast<const KXTextWord *>(WordMarkCursor.element());
    const std::size_t from = std::min<std::size_t>(
        utf8CharsToBytes(word->data(), WordMarkCursor.charIndex()), word->size());

    KXUcs4String chars;
    utf8ToUcs4Vector(chars, word->data(), word->size(), word->length());
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    if (!chars.empty()) {
        wordRun(chars, 0, start, end);
    }
    selectRun(WordMarkCursor.paragraphIndex(), WordMarkCursor.elementIndex(), start, end);

    // The whole element, punctuation included, up to a zero byte if the
    // text holds one.
    const QByteArray bytes(std::string(word->data() + from, word->size() - from).c_str());
    QTextCodec *codec =
        Utf8TextCodec != nullptr ? Utf8TextCodec : QTextCodec::codecForName("utf-8");
    return codec != nullptr ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

QString KXTextSelectionModel::markedWord() {
    clear();
    WordMarkX = 0;
    WordMarkY = 0;
    const KXTextElementArea *hit = scan(0, 0, myArea.height);
    if (hit == nullptr) {
        return QString();
    }
    setMark(*hit);
    // The mark's row runs through the middle of its word, so the steps
    // along the row meet the words of that line: a fixed offset below the
    // line's top lands on the next line whenever the lines are lower than
    // the offset, and the next word would come from there.
    WordMarkY = (hit->YStart + hit->YEnd) / 2 + myArea.vOffset;
    return markWordAtCursor();
}

const KXTextElementArea *KXTextSelectionModel::markArea() const {
    const KXTextElementArea *any = nullptr;
    for (const KXTextElementArea &a : myArea.elementAreas) {
        if (a.ParagraphIndex != WordMarkCursor.paragraphIndex() ||
            a.ElementIndex != WordMarkCursor.elementIndex()) {
            continue;
        }
        if (a.YStart + myArea.vOffset <= WordMarkY && WordMarkY <= a.YEnd + myArea.vOffset) {
            return &a;
        }
        if (any == nullptr) {
            any = &a;
        }
    }
    return any;
}

QString KXTextSelectionModel::moveVertically(bool up) {
    clear();
    MarkSize size;
    if (!measureMark(size)) {
        return markedWord();
    }
    const KXTextCursor saved = WordMarkCursor;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rows = 0;
        if (up) {
            WordMarkY -= size.height - size.spaceAfter;
            if (WordMarkY <= TopWrapRow) {
                WordMarkY = BottomWrapStart - size.height - size.spaceAfter;
            }
            rows = WordMarkY;
        } else {
            trace(__LINE__);
            WordMarkY += size.height + size.spaceAfter;
            if (WordMarkY > BottomWrapRow) {
                WordMarkY = 0;
                rows = myArea.height;
            } else {
                rows = WordMarkY;
            }
        }
        const KXTextElementArea *hit = scan(WordMarkX, WordMarkY, rows);
        if (hit == nullptr) {
            if (!up) {
                trace(__LINE__);
            }
            return markedWord();
        }
        setMark(*hit);
        // Still on the marked word's own line: one more step.
        if (!isSameWord(WordMarkCursor, saved)) {
            break;
        }
    }
    return markWordAtCursor();
}

QString KXTextSelectionModel::markWordAbove() {
    return moveVertically(true);
}

QString KXTextSelectionModel::markWordBelow() {
    return moveVertically(false);
}

QString KXTextSelectionModel::markPreviousWord() {
    clear();
    MarkSize size;
    if (!measureMark(size)) {
        return markedWord();
    }
    const KXTextCursor mark = WordMarkCursor;
    KXTextCursor candidate = mark;
    KXTextCursor previous;
    bool lastProbeHit = false;
    for (const ProbeRun &run : probeRuns(myArea, WordMarkY, 0)) {
        lastProbeHit = isWordArea(run.area);
        if (!lastProbeHit) {
            continue;
        }
        setMark(*run.area);
        previous = candidate;
        candidate = WordMarkCursor;
        if (isSameWord(candidate, mark)) {
            break;
        }
        // A second probe on the same word leaves both on it.
        if (run.to - run.from > 1) {
            previous = candidate;
        }
    }
    WordMarkCursor = mark;
    if (!lastProbeHit) {
        return markedWord();
    }

    WordMarkCursor = previous;
    WordMarkX -= size.width;
    if (isSameWord(WordMarkCursor, candidate)) {
        // The marked word was the first of its row: the last word of the row
        // above.
        WordMarkX = 0;
        candidate = WordMarkCursor;
        const KXTextElementArea *first = probeRow(0, true);
        if (first == nullptr) {
            return markedWord();
        }
        setMark(*first);
        previous = WordMarkCursor;
        QString answer = markWordAbove();
        if (isSameWord(WordMarkCursor, previous) || isSameWord(WordMarkCursor, candidate)) {
            answer = markWordAbove();
        }
        if (answer.isEmpty()) {
            return markedWord();
        }
        for (const ProbeRun &run : probeRuns(myArea, WordMarkY, 0)) {
            if (isWordArea(run.area)) {
                setMark(*run.area);
                WordMarkX = run.to - 1;
            }
        }
    }
    return markWordAtCursor();
}

QString KXTextSelectionModel::markNextWord() {
    clear();
    trace(__LINE__);
    MarkSize size;
    if (!measureMark(size)) {
        return markedWord();
    }
    // The next word starts right of where the marked one was drawn; its
    // measured width may differ from the drawn one (a justified line
    // stretches its words' areas), and a step by it could land inside the
    // marked word or beyond the next.
    const KXTextElementArea *marked = markArea();
    WordMarkX = marked != nullptr ? marked->XEnd + 1 + myArea.hOffset : WordMarkX + size.width;
    const KXTextElementArea *hit = probeRow(WordMarkX, true);
    if (hit != nullptr) {
        setMark(*hit);
        return markWordAtCursor();
    }
    trace(__LINE__);
    // The line has no further word: the first word of the line below.
    WordMarkX = 0;
    const KXTextCursor candidate = WordMarkCursor;
    const KXTextElementArea *first = probeRow(0, true);
    if (first == nullptr) {
        return markedWord();
    }
    setMark(*first);
    const KXTextCursor previous = WordMarkCursor;
    QString answer = markWordBelow();
    if (isSameWord(WordMarkCursor, previous) || isSameWord(WordMarkCursor, candidate)) {
        answer = markWordBelow();
    }
    if (answer.isEmpty()) {
        return markedWord();
    }
    return markWordAtCursor();
}
