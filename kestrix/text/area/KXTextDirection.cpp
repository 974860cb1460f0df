#include "KXTextDirection.h"

#include <cstdint>
#include <limits>

#include <fribidi.h>

#include "KXTextEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXUnicodeUtil.h"

namespace {

enum class Strong { NONE, LEFT, RIGHT };

// Where the look for a paragraph's first strong letter stands between its
// text records: the bytes it may still read, and how deep inside isolates
// it is, whose letters do not count.
struct LetterScan {
    std::size_t budget;
    std::uint32_t isolates = 0;
};

// The first strong letter of the bytes outside isolates, within the scan's
// budget, which it spends.
Strong firstStrongLetter(const unsigned char *p, std::size_t length, LetterScan &scan) {
    const unsigned char *const start = p;
    const unsigned char *const end = p + (length < scan.budget ? length : scan.budget);
    Strong found = Strong::NONE;
    while (p < end && found == Strong::NONE) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            // ASCII letters, the commonest strong ones, without a look-up.
            const unsigned char lower = lead | 0x20;
            found =
                lower >= 'a' && lower <= 'z' && scan.isolates == 0 ? Strong::LEFT : Strong::NONE;
            ++p;
            continue;
        }
        if (lead < 0xC0) {
            // A byte inside a character the text broke: no letter.
            ++p;
            continue;
        }
        const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (static_cast<std::size_t>(end - p) < size) {
            break;
        }
        KXUcs4Char ch = 0;
        p += utf8FirstChar(ch, reinterpret_cast<const char *>(p));
        const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(ch));
        if (type == FRIBIDI_TYPE_LRI || type == FRIBIDI_TYPE_RLI || type == FRIBIDI_TYPE_FSI) {
            ++scan.isolates;
        } else if (type == FRIBIDI_TYPE_PDI) {
            scan.isolates -= scan.isolates != 0 ? 1 : 0;
        } else if (scan.isolates == 0 && type == FRIBIDI_TYPE_LTR) {
            found = Strong::LEFT;
        } else if (scan.isolates == 0 && (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL)) {
            found = Strong::RIGHT;
        }
    }
    scan.budget -= static_cast<std::size_t>(p - start);
    return found;
}

// The first strong letter of the paragraph's text records.
Strong paragraphLetter(const KXTextParagraph &paragraph, LetterScan &scan) {
    Strong strong = Strong::NONE;
    scan.isolates = 0;
    for (KXTextParagraphIterator it(paragraph);
         !it.atEnd() && strong == Strong::NONE && scan.budget != 0; it.next()) {
        if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
            const KXTextEntry text(it.current() + 1);
            strong = firstStrongLetter(reinterpret_cast<const unsigned char *>(text.data()),
                                       text.byteLength(), scan);
        }
    }
    return strong;
}

} // namespace

bool KXTextDirection::isRightToLeft(const KXTextModel &model) {
    if (model.hasSettledDirection()) {
        return model.isRightToLeft();
    }
    KXTextModel::LetterlessStart letterless = model.letterlessStart();
    LetterScan scan{letterless.bytes < ScannedBytes ? ScannedBytes - letterless.bytes : 0};
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    const int count = model.paragraphCount();
    for (int i = letterless.paragraphs; i < count && scan.budget != 0; ++i) {
        const Strong strong = paragraphLetter(*model.paragraph(i), scan);
        left += strong == Strong::LEFT ? 1 : 0;
        right += strong == Strong::RIGHT ? 1 : 0;
        // The last paragraph may still be growing: it is read again.
        if (left + right == 0 && i + 1 < count) {
            letterless = {i + 1, ScannedBytes - scan.budget};
        }
    }
    if (left + right == 0) {
        if (scan.budget == 0) {
            // The whole of the text that decides holds no letter: its
            // language decides for good.
            model.settleDirection(model.isRightToLeft());
        } else {
            model.keepLetterlessStart(letterless);
        }
        return model.isRightToLeft();
    }
    model.settleDirection(left == right ? model.isRightToLeft() : right > left);
    return model.isRightToLeft();
}

bool KXTextDirection::isParagraphRightToLeft(const KXTextModel &model, int index) {
    const int count = model.paragraphCount();
    if (index < 0 || index >= count) {
        return isRightToLeft(model);
    }
    KXTextModel::DirectionRun run = model.directionRun();
    if (run.first <= index && index <= run.last) {
        return run.rightToLeft < 0 ? isRightToLeft(model) : run.rightToLeft == 1;
    }
    // A paragraph is read whole at most once here, as its elements are.
    LetterScan scan{std::numeric_limits<std::size_t>::max()};
    int from = index;
    signed char direction = -1;
    for (; from >= 0; --from) {
        if (run.first <= from && from <= run.last) {
            direction = run.rightToLeft;
            from = run.first;
            break;
        }
        const Strong strong = paragraphLetter(*model.paragraph(from), scan);
        if (strong != Strong::NONE) {
            direction = strong == Strong::RIGHT ? 1 : 0;
            break;
        }
    }
    // The last paragraph may still be growing, and a letter may come.
    const int last = index + 1 < count ? index : index - 1;
    if (from < 0) {
        from = 0;
    }
    if (from <= last) {
        model.keepDirectionRun(KXTextModel::DirectionRun{from, last, direction});
    }
    return direction < 0 ? isRightToLeft(model) : direction == 1;
}
