/*
 * Turns each style element that has both an id and a name into a decoration on the heap and hands
 * it to the registry, which owns it from then on. The helpers turn attribute texts into numbers,
 * three-state flags and alignment codes, with a fixed answer for an absent attribute. The element
 * handler chooses between the partial and the full decoration, sets its colour name and font
 * family, and registers it last.
 */
#include "KXTextStyleReader.h"

#include <cstdint>
#include <cstring>

#include "KXTextAlignment.h"
#include "KXTextFullStyleDecoration.h"
#include "KXTextStyleRegistry.h"

namespace {

// The leading decimal digits with an optional sign; 0 without digits. The
// value wraps like a 32-bit integer instead of overflowing.
int decimal(const char *text) {
    if (text == nullptr) {
        return 0;
    }
    bool negative = false;
    if (*text == '-' || *text == '+') {
        negative = *text == '-';
        ++text;
    }
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Unsigned arithmetic wraps by definition, where signed overflow would be undefined:
        // "4294967297" ends as 1.
        value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<int>(value);
}

// The absent value stands in only for a missing attribute; one that is present but starts with no
// digits gives 0.
int decimalOr(const char **attributes, const char *name, int absent) {
    const char *value = KXXMLReader::attributeValue(attributes, name);
    return value == nullptr ? absent : decimal(value);
}

// Exactly "true" is true; any other value false; absence unset.
int threeState(const char **attributes, const char *name) {
    const char *value = KXXMLReader::attributeValue(attributes, name);
    if (value == nullptr) {
        return 2;
    }
    return std::strcmp(value, "true") == 0 ? 1 : 0;
}

int alignmentCode(const char *word) {
    if (word == nullptr) {
        return ALIGN_UNDEFINED;
    }
    // The file format spells right alignment "rigth"; "right" leaves the
    // alignment to the base, as every unknown word does.
    static const struct {
        const char *word;
        int code;
    } Words[] = {{"left", ALIGN_LEFT},
                 {"rigth", ALIGN_RIGHT},
                 {"center", ALIGN_CENTER},
                 {"justify", ALIGN_JUSTIFY},
                 {"linestart", ALIGN_LINESTART}};
    for (const auto &entry : Words) {
        if (std::strcmp(word, entry.word) == 0) {
            return entry.code;
        }
    }
    return ALIGN_UNDEFINED;
}

// Keeps the low 16 bits and reads them as a signed number: 40000 becomes -25536.
std::int16_t narrow16(int value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

} // namespace

KXTextStyleReader::KXTextStyleReader(KXTextStyleRegistry &registry) : myRegistry(registry) {}

void KXTextStyleReader::startElementHandler(const char *tag, const char **attributes) {
    if (std::strcmp(tag, "style") != 0) {
        return;
    }
    const char *id = attributeValue(attributes, "id");
    const char *name = attributeValue(attributes, "name");
    if (id == nullptr || name == nullptr) {
        return;
    }
    // Only the low byte of the id counts: 257 names the same kind as 1, and -1 gives 255.
    const auto kind = static_cast<std::uint8_t>(static_cast<unsigned>(decimal(id)) & 0xFFu);
    const int fontSizeDelta = decimalOr(attributes, "fontSizeDelta", 0);
    const int bold = threeState(attributes, "bold");
    const int italic = threeState(attributes, "italic");
    const int verticalShift = decimalOr(attributes, "vShift", 0);
    const int allowHyphenations = threeState(attributes, "allowHyphenations");
    const char *partial = attributeValue(attributes, "partial");

    KXTextStyleDecoration *decoration = nullptr;
    // A partial decoration carries no spacing, indents, alignment or line space, so those
    // attributes are not even read for it. Anything but the exact text "true" leads to the full
    // decoration.
    if (partial != nullptr && std::strcmp(partial, "true") == 0) {
        decoration = new KXTextStyleDecoration(name, fontSizeDelta, bold, italic, verticalShift,
                                               allowHyphenations);
    } else {
        const int percent = decimalOr(attributes, "lineSpacingPercent", -1);
        // A percentage of 120 becomes 1.2. An absent attribute arrives as -1 and gives 0.0, as
        // does a written -1.
        const double lineSpace = percent == -1 ? 0.0 : percent / 100.0;
        decoration = new KXTextFullStyleDecoration(
            name, fontSizeDelta, bold, italic, narrow16(decimalOr(attributes, "spaceBefore", 0)),
            narrow16(decimalOr(attributes, "spaceAfter", 0)),
            narrow16(decimalOr(attributes, "leftIndent", 0)),
            narrow16(decimalOr(attributes, "rightIndent", 0)),
            narrow16(decimalOr(attributes, "firstLineIndentDelta", 0)), verticalShift,
            alignmentCode(attributeValue(attributes, "alignment")), lineSpace, allowHyphenations);
    }

    const char *hyperlink = attributeValue(attributes, "hyperlink");
    if (hyperlink != nullptr) {
        decoration->setColorName(hyperlink);
    }
    // Set even when the kind is taken already: the option is the user's
    // setting of that name, whatever happens to this decoration.
    const char *family = attributeValue(attributes, "family");
    if (family != nullptr) {
        decoration->fontFamilyOption.setValue(family);
    }
    // This must stay the last use of the pointer: when the kind is taken already, the registry
    // deletes the decoration.
    myRegistry.registerDecoration(kind, decoration);
}
