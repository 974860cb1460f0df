#include "KXUnicodeTableReader.h"

#include <cstdlib>
#include <cstring>

#include "KXUnicodeTable.h"

namespace {

KXUcs4Char hexValue(const char *text) {
    return static_cast<KXUcs4Char>(std::strtol(text, nullptr, 16));
}

std::int32_t categoryOf(const char *type) {
    if (type == nullptr) {
        return KXUnicodeCharInfo::NotLetter;
    }
    if (std::strcmp(type, "Ll") == 0) {
        return KXUnicodeCharInfo::LowerCaseLetter;
    }
    if (std::strcmp(type, "Lu") == 0) {
        return KXUnicodeCharInfo::UpperCaseLetter;
    }
    return type[0] == 'L' ? KXUnicodeCharInfo::OtherLetter : KXUnicodeCharInfo::NotLetter;
}

} // namespace

void KXUnicodeTableReader::startElementHandler(const char *tag, const char **attributes) {
    if (std::strcmp(tag, "symbol") != 0) {
        return;
    }
    const char *code = attributeValue(attributes, "code");
    if (code == nullptr) {
        // A character without a code cannot be placed in the table.
        return;
    }
    KXUnicodeCharInfo info;
    const KXUcs4Char ch = hexValue(code);
    info.category = categoryOf(attributeValue(attributes, "type"));
    const char *lower = attributeValue(attributes, "lower");
    const char *upper = attributeValue(attributes, "upper");
    info.lower = lower == nullptr ? ch : hexValue(lower);
    info.upper = upper == nullptr ? ch : hexValue(upper);
    KXUnicodeTable::insert(ch, info);
}
