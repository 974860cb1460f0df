#ifndef ICONVENCODINGCONVERTERPROVIDER_H
#define ICONVENCODINGCONVERTERPROVIDER_H

#include <map>
#include <string>

#include <iconv.h>

#include "KXEncodingConverterProvider.h"

// Serves every encoding that the system library's iconv converts to UTF-8.
// The engine's start-up registers it last, after the pass-through and the
// table providers.
class IConvEncodingConverterProvider : public KXEncodingConverterProvider {
public:
    IConvEncodingConverterProvider() = default;
    ~IConvEncodingConverterProvider() override;

    // The name is given to iconv as it is.
    bool providesConverter(const std::string &encoding) override;
    // Never empty.
    KXSharedPtr<KXEncodingConverter> createConverter(const std::string &encoding) override;

private:
    // One open descriptor for every name accepted. Closing the last
    // descriptor of an encoding unloads iconv's module for it, and loading
    // it again costs milliseconds: the collection asks about every encoding
    // at start-up and each converter opens its own descriptor afterwards.
    std::map<std::string, iconv_t> myOpenDescriptors;
};

#endif // ICONVENCODINGCONVERTERPROVIDER_H
