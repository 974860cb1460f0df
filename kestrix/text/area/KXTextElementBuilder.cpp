#include "KXTextElementBuilder.h"

#include <algorithm>

#include <fribidi.h>
#include <linebreak.h>

#include "ImageEntry.h"
#include "KXImageManager.h"
#include "KXTextControlElement.h"
#include "KXTextElementPool.h"
#include "KXTextEntry.h"
#include "KXTextFixedHSpaceElement.h"
#include "KXTextFixedHSpaceEntry.h"
#include "KXTextImageElement.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextSpecialElement.h"
#include "KXTextStyleElement.h"
#include "KXTextWord.h"

namespace {

const KXUcs4Char NO_BREAK_SPACE = 0x00A0;
// The longest word, in bytes: a run without any break opportunity is cut
// into pieces of at most this size. Every line a long word fills measures
// the rest of it from where the line starts, so the piece size is what each
// line costs: a megabyte of letters, kept in words of 64 KB, took minutes
// to lay out. Half a kilobyte is more than a line holds at any size the
// reader offers.
const std::size_t MAX_WORD_SIZE = 512;
// The line breaker takes this value for the end of its text: a U+FFFF in a
// book would stop it early and trip its own consistency check.
const KXUcs4Char LINE_BREAKER_END_MARK = 0xFFFF;
const KXUcs4Char REPLACEMENT_CHARACTER = 0xFFFD;

void initLineBreakTablesOnce() {
    static bool initialised = false;
    if (!initialised) {
        init_linebreak();
        initialised = true;
    }
}

// The byte length of the character at p, never past end; a stray
// continuation byte counts as one character, as the engine's counters do.
int charLength(const unsigned char *p, const unsigned char *end) {
    int length = 1;
    if (*p >= 0xF0 && *p < 0xF8) {
        length = 4;
    } else if (*p >= 0xE0 && *p < 0xF0) {
        length = 3;
    } else if (*p >= 0xC0 && *p < 0xE0) {
        length = 2;
    }
    return static_cast<int>(std::min<std::ptrdiff_t>(length, end - p));
}

// Below the Hebrew block no character is of a right-to-left, Arabic or
// explicit bidirectional type.
constexpr KXUcs4Char FirstRightToLeftBlock = 0x0590;

// isSpaceChar, answered inline for ASCII, which is nearly every character
// a word is cut from.
bool isWordSpace(KXUcs4Char ch) {
    return ch < 0x80 ? ch == ' ' || (ch >= 0x09 && ch <= 0x0D) : isSpaceChar(ch);
}

// Whether a character can take text of a left-to-right paragraph off its
// level 0: a right-to-left letter, an Arabic one or number, an embedding,
// override or isolate mark.
bool mayTurnALevel(KXUcs4Char ch) {
    const FriBidiCharType type = fribidi_get_bidi_type(ch);
    return (type & (FRIBIDI_MASK_RTL | FRIBIDI_MASK_ARABIC | FRIBIDI_MASK_EXPLICIT |
                    FRIBIDI_MASK_ISOLATE)) != 0;
}

KXUcs4Char decodeChar(const unsigned char *p, int length) {
    switch (length) {
    case 2:
        return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    case 3:
        return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    case 4: {
        const KXUcs4Char ch = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) |
                              ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        // F5 to F7 lead bytes name no character at all.
        return ch <= 0x10FFFF ? ch : REPLACEMENT_CHARACTER;
    }
    default:
        return p[0];
    }
}

const KXTextParagraph &paragraphAt(const KXTextModel &model, int index) {
    return *model.paragraph(std::max(0, std::min(index, model.paragraphCount() - 1)));
}

} // namespace

KXTextElementBuilder::KXTextElementBuilder(const KXTextModel &model, int paragraphIndex,
                                           std::vector<KXTextElement *> &elements, bool rightToLeft)
    : myParagraph(paragraphAt(model, paragraphIndex)), myElements(elements),
      myLanguage(model.language()), myIsRightToLeft(rightToLeft) {
    const std::vector<KXTextHit> &hits = model.hits();
    myFirstHit = std::lower_bound(hits.begin(), hits.end(), KXTextHit(paragraphIndex, 0, 0));
    myEndHit = myFirstHit;
    while (myEndHit != hits.end() && myEndHit->paragraph == paragraphIndex) {
        ++myEndHit;
    }
    initLineBreakTablesOnce();
}

void KXTextElementBuilder::buildElements() {
    myBaseDirection = myIsRightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    myBaseLevel = myIsRightToLeft ? 1 : 0;
    const signed char baseLevel = myBaseLevel;
    myCurrentLevel = baseLevel;

    KXTextParagraphIterator it(myParagraph);
    for (; !it.atEnd(); it.next()) {
        switch (it.code()) {
        case KXTextParagraphEntry::TEXT_ENTRY: {
            const KXTextEntry text(it.current() + 1);
            splitTextEntry(text.data(), text.byteLength());
            break;
        }
        case KXTextParagraphEntry::IMAGE_ENTRY: {
            KXSharedPtr<ImageEntry> entry = it.entry().dynamicCast<ImageEntry>();
            if (entry.isNull() || !KXImageManager::hasInstance()) {
                break;
            }
            KXSharedPtr<KXImage> image = entry->image();
            if (image.isNull()) {
                break;
            }
            // A picture too large to decode still takes its place on the page.
            KXSharedPtr<KXImageData> data = KXImageManager::Instance().imageOrPlaceholder(*image);
            if (!data.isNull()) {
                myElements.push_back(new KXTextImageElement(entry->id(), data));
            }
            break;
        }
        case KXTextParagraphEntry::CONTROL_ENTRY:
        case KXTextParagraphEntry::HYPERLINK_CONTROL_ENTRY: {
            KXSharedPtr<KXTextControlEntry> entry = it.entry().dynamicCast<KXTextControlEntry>();
            if (!entry.isNull()) {
                void *cell = KXTextElementPool::instance().allocateControl();
                myElements.push_back(new (cell) KXTextControlElement(entry));
            }
            break;
        }
        case KXTextParagraphEntry::STYLE_ENTRY: {
            KXSharedPtr<KXTextStyleEntry> entry = it.entry().dynamicCast<KXTextStyleEntry>();
            if (!entry.isNull()) {
                myElements.push_back(new KXTextStyleElement(entry));
            }
            break;
        }
        case KXTextParagraphEntry::FIXED_HSPACE_ENTRY: {
            KXSharedPtr<KXTextFixedHSpaceEntry> entry =
                it.entry().dynamicCast<KXTextFixedHSpaceEntry>();
            if (!entry.isNull()) {
                myElements.push_back(new KXTextFixedHSpaceElement(entry->length()));
            }
            break;
        }
        case KXTextParagraphEntry::RESET_BIDI_ENTRY:
            setBidiLevel(baseLevel);
            break;
        default:
            break;
        }
    }
    setBidiLevel(baseLevel);
}

void KXTextElementBuilder::setBidiLevel(signed char level) {
    KXTextElementPool &pool = KXTextElementPool::instance();
    while (level < myCurrentLevel) {
        --myCurrentLevel;
        myElements.push_back(pool.endReversedSequenceElement());
    }
    while (myCurrentLevel < level) {
        ++myCurrentLevel;
        myElements.push_back(pool.startReversedSequenceElement());
    }
}

void KXTextElementBuilder::appendSpecial(KXTextElement *element) {
    myElements.push_back(element);
}

void KXTextElementBuilder::splitTextEntry(const char *text, std::uint32_t length) {
    if (length == 0) {
        return;
    }
    const unsigned char *const begin = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *const end = begin + length;

    // One walk gives the characters and where each starts, so that the
    // levels and the cutting below agree on what a character is.
    myCharacters.clear();
    myCharOffsets.clear();
    // A character is at least a byte: the walk never grows them again.
    myCharacters.reserve(length + 1);
    myCharOffsets.reserve(length);
    // A left-to-right paragraph without a character that could turn a
    // level has every level 0, which the levels already are: the bidi
    // algorithm is a sixth of building a book's words, and most books
    // hold no such character.
    bool levelsMayTurn = myBaseDirection != FRIBIDI_PAR_LTR;
    for (const unsigned char *p = begin; p < end;) {
        const int charBytes = charLength(p, end);
        const KXUcs4Char ch = decodeChar(p, charBytes);
        if (!levelsMayTurn && ch >= FirstRightToLeftBlock && mayTurnALevel(ch)) {
            levelsMayTurn = true;
        }
        myCharacters.push_back(ch);
        myCharOffsets.push_back(static_cast<std::uint32_t>(p - begin));
        p += charBytes;
    }
    const std::size_t count = myCharacters.size();
    myCharacters.push_back(0);
    myLevels.assign(count + 1, 0);

    std::size_t lastNonSpace = count;
    for (std::size_t i = count; i > 0; --i) {
        if (!isWordSpace(myCharacters[i - 1])) {
            lastNonSpace = i - 1;
            break;
        }
    }
    if (lastNonSpace != count && levelsMayTurn) {
        FriBidiParType direction = static_cast<FriBidiParType>(myBaseDirection);
        fribidi_log2vis(myCharacters.data(), static_cast<FriBidiStrIndex>(lastNonSpace + 1),
                        &direction, nullptr, nullptr, nullptr,
                        reinterpret_cast<FriBidiLevel *>(myLevels.data()));
    }

    // The breaker reads the decoded characters, so that a malformed byte
    // sequence means the same to it as to the walk above; myBreaks[i] tells
    // whether a line may break after character i.
    myBreakInput.assign(myCharacters.begin(), myCharacters.begin() + count);
    static_assert(sizeof(KXUcs4Char) == sizeof(utf32_t), "the breaker reads our characters");
    for (KXUcs4Char &ch : myBreakInput) {
        if (ch == LINE_BREAKER_END_MARK) {
            ch = REPLACEMENT_CHARACTER;
        }
    }
    myBreaks.assign(count, 0);
    set_linebreaks_utf32(reinterpret_cast<const utf32_t *>(myBreakInput.data()), count,
                         myLanguage.c_str(), myBreaks.data());

    KXTextElementPool &pool = KXTextElementPool::instance();
    enum State { IN_WORD, AFTER_SPACE, AFTER_NB_SPACE };
    State state = IN_WORD;
    std::uint32_t wordStart = 0;
    KXUcs4Char previous = 0;
    // Words are cut where the embedding level changes; each word is
    // entered at its own level, so that a run of the other direction
    // inside a line is bracketed by run marks and drawn in its own order.
    std::size_t wordStartChar = 0;
    const auto appendWordTo = [&](std::uint32_t endOffset) {
        setBidiLevel(std::max<signed char>(myLevels[wordStartChar], myBaseLevel));
        appendWord(text + wordStart, myTextOffset + static_cast<std::int32_t>(wordStart),
                   endOffset - wordStart);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const KXUcs4Char ch = myCharacters[i];
        const std::uint32_t p = myCharOffsets[i];
        if (isWordSpace(ch)) {
            if (state == IN_WORD && wordStart < p) {
                appendWordTo(p);
            }
            state = AFTER_SPACE;
        } else if (ch == NO_BREAK_SPACE) {
            if (state == IN_WORD) {
                if (wordStart < p) {
                    appendWordTo(p);
                }
                state = AFTER_NB_SPACE;
            }
        } else {
            switch (state) {
            case AFTER_SPACE:
                appendSpecial(myBreaks[i - 1] != LINEBREAK_NOBREAK ? pool.hSpaceElement()
                                                                   : pool.nbHSpaceElement());
                wordStart = p;
                wordStartChar = i;
                state = IN_WORD;
                break;
            case AFTER_NB_SPACE:
                appendSpecial(pool.nbHSpaceElement());
                wordStart = p;
                wordStartChar = i;
                state = IN_WORD;
                break;
            case IN_WORD:
                if (i != 0 &&
                    ((myBreaks[i - 1] != LINEBREAK_NOBREAK && previous != '-' && wordStart < p) ||
                     myLevels[i - 1] != myLevels[i])) {
                    appendWordTo(p);
                    wordStart = p;
                    wordStartChar = i;
                }
                break;
            }
        }
        previous = ch;
    }
    switch (state) {
    case AFTER_SPACE:
        appendSpecial(pool.hSpaceElement());
        break;
    case AFTER_NB_SPACE:
        appendSpecial(pool.nbHSpaceElement());
        break;
    case IN_WORD:
        if (wordStart < length) {
            appendWordTo(length);
        }
        break;
    }
    myTextOffset += static_cast<std::int32_t>(length);
}

void KXTextElementBuilder::appendWord(const char *start, std::int32_t paragraphOffset,
                                      std::size_t size) {
    // A longer run without any break opportunity is cut into pieces at
    // character boundaries: a word's size is 16 bits wide, and a line costs
    // the size of the word it breaks.
    while (size > MAX_WORD_SIZE) {
        std::size_t piece = MAX_WORD_SIZE;
        while (piece > 0 && (static_cast<unsigned char>(start[piece]) & 0xC0) == 0x80) {
            --piece;
        }
        if (piece == 0) {
            piece = MAX_WORD_SIZE;
        }
        appendWordPiece(start, paragraphOffset, static_cast<std::uint16_t>(piece));
        start += piece;
        paragraphOffset += static_cast<std::int32_t>(piece);
        size -= piece;
    }
    if (size > 0) {
        appendWordPiece(start, paragraphOffset, static_cast<std::uint16_t>(size));
    }
}

void KXTextElementBuilder::appendWordPiece(const char *start, std::int32_t paragraphOffset,
                                           std::uint16_t size) {
    void *cell = KXTextElementPool::instance().allocateWord();
    KXTextWord *word = new (cell)
        KXTextWord(start, size, paragraphOffset, static_cast<std::uint8_t>(myCurrentLevel));
    for (auto hit = myFirstHit; hit != myEndHit; ++hit) {
        if (hit->offset < paragraphOffset + size && hit->offset + hit->length > paragraphOffset) {
            word->addMark(hit->offset - paragraphOffset, hit->length);
        }
    }
    myElements.push_back(word);
}
