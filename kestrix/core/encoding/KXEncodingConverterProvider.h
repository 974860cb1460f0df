#ifndef KXENCODINGCONVERTERPROVIDER_H
#define KXENCODINGCONVERTERPROVIDER_H

#include <string>

#include "KXEncodingConverter.h"
#include "KXSharedPtr.h"

// Makes converters for the encodings it knows. The encoding collection asks
// its providers in registration order.
class KXEncodingConverterProvider {
public:
    KXEncodingConverterProvider() = default;
    KXEncodingConverterProvider(const KXEncodingConverterProvider &) = delete;
    KXEncodingConverterProvider &operator=(const KXEncodingConverterProvider &) = delete;
    virtual ~KXEncodingConverterProvider();

    virtual bool providesConverter(const std::string &encoding) = 0;
    // May be empty when the encoding's data turns out to be unusable.
    virtual KXSharedPtr<KXEncodingConverter> createConverter(const std::string &encoding) = 0;
};

#endif // KXENCODINGCONVERTERPROVIDER_H
