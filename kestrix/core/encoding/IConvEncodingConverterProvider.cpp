/*
 * Tests a name by opening a conversion to UTF-8 and keeps each success open until the provider is
 * destroyed. Converters never share these descriptors.
 */
#include "IConvEncodingConverterProvider.h"

#include "IConvEncodingConverter.h"

IConvEncodingConverterProvider::~IConvEncodingConverterProvider() {
    for (const auto &entry : myOpenDescriptors) {
        iconv_close(entry.second);
    }
}

bool IConvEncodingConverterProvider::providesConverter(const std::string &encoding) {
    if (encoding.empty()) {
        // iconv would take the locale's encoding for an empty name.
        return false;
    }
    // Opening the name again would overwrite its entry and lose the descriptor stored there.
    if (myOpenDescriptors.count(encoding) > 0) {
        return true;
    }
    const iconv_t descriptor = iconv_open("utf-8", encoding.c_str());
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        // A refusal is not remembered, so the next question asks iconv again.
        return false;
    }
    myOpenDescriptors[encoding] = descriptor;
    return true;
}

KXSharedPtr<KXEncodingConverter>
IConvEncodingConverterProvider::createConverter(const std::string &encoding) {
    return KXSharedPtr<KXEncodingConverter>(new IConvEncodingConverter(encoding));
}
