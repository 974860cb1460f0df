/*
 * Supplies the defaults for converters that hold nothing back: flush appends nothing, and ASCII
 * copying is denied until a subclass allows it.
 */
#include "KXEncodingConverter.h"

const char KXEncodingConverter::ReplacementCharacter[] = "\xEF\xBF\xBD";

KXEncodingConverter::~KXEncodingConverter() = default;

void KXEncodingConverter::flush(std::string &) {}

bool KXEncodingConverter::copiesAscii() const {
    return false;
}

void KXEncodingConverter::convertString(std::string &dst, const std::string &src) {
    convert(dst, src.data(), src.data() + src.size());
}
