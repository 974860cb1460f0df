#include "ContentsEntryText.h"

#include "KXCharWidthTables.h"
#include "KXTextStyleHooks.h"
#include "KXViewHooks.h"

namespace {

int tableWidth(char16_t c) {
    const KXViewHooks &hooks = KXViewHooks::installed();
    const int font = hooks.fontIndex != nullptr ? *hooks.fontIndex : 0;
    if (hooks.charWidths == nullptr || font < 0 || font >= KXCharWidthTables::FONT_COUNT) {
        return 0;
    }
    return hooks.charWidths->width(
        font, KXCharWidthTables::sizeRow(ContentsEntryText::TABLE_TEXT_SIZE), c);
}

int uncoveredWidth(char16_t c) {
    const KXViewHooks &hooks = KXViewHooks::installed();
    return hooks.measureUncoveredChar != nullptr ? hooks.measureUncoveredChar(c) : 0;
}

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The character starting at text[i] (its lead byte already taken), or -1
// where the toolkit's reader finds no character there; then only the lead
// byte is used up.
long decodeAfterLead(const std::string &text, std::size_t &i, unsigned char lead) {
    int needed;
    char32_t minimum;
    char32_t c;
    if (lead <= 0xC1) {
        return -1;
    } else if (lead < 0xE0) {
        needed = 1;
        minimum = 0x80;
        c = lead & 0x1F;
    } else if (lead < 0xF0) {
        needed = 2;
        minimum = 0x800;
        c = lead & 0x0F;
    } else if (lead < 0xF5) {
        needed = 3;
        minimum = 0x10000;
        c = lead & 0x07;
    } else {
        return -1;
    }
    const std::size_t left = text.size() - i;
    if (left < static_cast<std::size_t>(needed)) {
        return -1;
    }
    for (int k = 0; k < needed; ++k) {
        const unsigned char b = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(b)) {
            return -1;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < minimum || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return -1;
    }
    i += needed;
    return static_cast<long>(c);
}

void appendUtf8(std::string &to, char32_t c) {
    if (c < 0x80) {
        to += static_cast<char>(c);
    } else if (c < 0x800) {
        to += static_cast<char>(0xC0 | (c >> 6));
        to += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        to += static_cast<char>(0xE0 | (c >> 12));
        to += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        to += static_cast<char>(0xF0 | (c >> 18));
        to += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        to += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

int ContentsEntryText::widthBudget() {
    return KXTextStyleHooks::isHtmlFamilyBook() ? HTML_FAMILY_WIDTH_BUDGET : WIDTH_BUDGET;
}

int ContentsEntryText::fittingLength(const std::u16string &text, int budget) {
    const int size = static_cast<int>(text.size());
    int total = 0;
    int i = 0;
    for (; i < size; ++i) {
        const char16_t c = text[i];
        if (KXCharWidthTables::isIdeograph(c)) {
            total += IDEOGRAPH_WIDTH;
        } else if (KXCharWidthTables::column(c) >= 0) {
            total += tableWidth(c);
        } else {
            total += uncoveredWidth(c);
        }
        if (total >= budget) {
            break;
        }
    }
    // A cut between the halves of a surrogate pair would leave half a
    // character, which becomes a replacement mark in UTF-8.
    if (i > 0 && i < size && isLowSurrogate(text[i]) && isHighSurrogate(text[i - 1])) {
        --i;
    }
    return i;
}

std::u16string ContentsEntryText::toUtf16(const std::string &text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t i = 0;
    // The device's toolkit drops a byte order mark that opens the text.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        i = 3;
    }
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            units += static_cast<char16_t>(lead);
            continue;
        }
        const long c = decodeAfterLead(text, i, lead);
        if (c < 0) {
            units += u'\xFFFD';
        } else if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return units;
}

std::string ContentsEntryText::fittingPart(const std::string &text) {
    const std::u16string units = toUtf16(text);
    const int kept = fittingLength(units, widthBudget());
    std::string part;
    part.reserve(static_cast<std::size_t>(kept));
    for (int i = 0; i < kept; ++i) {
        const char16_t c = units[i];
        // A whole pair: the cut never falls inside one.
        if (isHighSurrogate(c) && i + 1 < kept) {
            appendUtf8(part, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                                 (static_cast<char32_t>(units[++i]) - 0xDC00));
        } else {
            appendUtf8(part, c);
        }
    }
    return part;
}
