/*
 * Compares names in lower case and yields an empty pointer for a name it does not serve. Both
 * names get the same converter, which therefore takes no argument.
 */
#include "HzEncodingConverterProvider.h"

#include "HzEncodingConverter.h"
#include "KXUnicodeUtil.h"

bool HzEncodingConverterProvider::providesConverter(const std::string &encoding) {
    const std::string lowerCased = stringToLowerCase(encoding);
    return lowerCased == "hz" || lowerCased == "hz-gb-2312";
}

KXSharedPtr<KXEncodingConverter>
HzEncodingConverterProvider::createConverter(const std::string &encoding) {
    if (!providesConverter(encoding)) {
        return KXSharedPtr<KXEncodingConverter>();
    }
    return KXSharedPtr<KXEncodingConverter>(new HzEncodingConverter());
}
