/*
 * Compares names in lower case, so any letter case matches; createConverter refuses no name and
 * passes it on unchanged to the new converter.
 */
#include "DummyEncodingConverterProvider.h"

#include "DummyEncodingConverter.h"
#include "KXUnicodeUtil.h"

bool DummyEncodingConverterProvider::providesConverter(const std::string &encoding) {
    const std::string lowerCased = stringToLowerCase(encoding);
    return lowerCased == "utf-8" || lowerCased == "us-ascii";
}

KXSharedPtr<KXEncodingConverter>
DummyEncodingConverterProvider::createConverter(const std::string &encoding) {
    return KXSharedPtr<KXEncodingConverter>(new DummyEncodingConverter(encoding));
}
