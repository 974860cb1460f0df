#include "KXTextDirection.h"

#include <cstdint>

#include <fribidi.h>

#include "KXTextEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXUnicodeUtil.h"

namespace {

enum class Strong { NONE, LEFT, RIGHT };

// The first strong letter of the bytes, within budget bytes, which it
// spends.
Strong firstStrongLetter(const unsigned char *p, std::size_t length, std::size_t &budget) {
    const unsigned char *const start = p;
    const unsigned char *const end = p + (length < budget ? length : budget);
    Strong found = Strong::NONE;
    while (p < end && found == Strong::NONE) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            // ASCII letters, the commonest strong ones, without a look-up.
            const unsigned char lower = lead | 0x20;
            found = lower >= 'a' && lower <= 'z' ? Strong::LEFT : Strong::NONE;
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
        if (type == FRIBIDI_TYPE_LTR) {
            found = Strong::LEFT;
        } else if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) {
            found = Strong::RIGHT;
        }
    }
    budget -= static_cast<std::size_t>(p - start);
    return found;
}

} // namespace

bool KXTextDirection::isRightToLeft(const KXTextModel &model) {
    if (model.hasSettledDirection()) {
        return model.isRightToLeft();
    }
    std::size_t budget = ScannedBytes;
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    const int count = model.paragraphCount();
    for (int i = 0; i < count && budget != 0; ++i) {
        Strong strong = Strong::NONE;
        for (KXTextParagraphIterator it(*model.paragraph(i));
             !it.atEnd() && strong == Strong::NONE && budget != 0; it.next()) {
            if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
                const KXTextEntry text(it.current() + 1);
                strong = firstStrongLetter(reinterpret_cast<const unsigned char *>(text.data()),
                                           text.byteLength(), budget);
            }
        }
        left += strong == Strong::LEFT ? 1 : 0;
        right += strong == Strong::RIGHT ? 1 : 0;
    }
    if (left + right == 0) {
        return model.isRightToLeft();
    }
    model.settleDirection(left == right ? model.isRightToLeft() : right > left);
    return model.isRightToLeft();
}
