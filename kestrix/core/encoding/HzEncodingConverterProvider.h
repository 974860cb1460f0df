#ifndef HZENCODINGCONVERTERPROVIDER_H
#define HZENCODINGCONVERTERPROVIDER_H

#include "KXEncodingConverterProvider.h"

// Serves "hz" and "hz-gb-2312" (any letter case) with the engine's own HZ
// converter: the system's iconv has no HZ module.
class HzEncodingConverterProvider : public KXEncodingConverterProvider {
public:
    bool providesConverter(const std::string &encoding) override;
    // Empty for another name.
    KXSharedPtr<KXEncodingConverter> createConverter(const std::string &encoding) override;
};

#endif // HZENCODINGCONVERTERPROVIDER_H
