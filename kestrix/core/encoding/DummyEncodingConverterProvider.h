#ifndef DUMMYENCODINGCONVERTERPROVIDER_H
#define DUMMYENCODINGCONVERTERPROVIDER_H

#include "KXEncodingConverterProvider.h"

// Serves "utf-8" and "us-ascii" (any letter case) with the pass-through
// converter.
class DummyEncodingConverterProvider : public KXEncodingConverterProvider {
public:
    bool providesConverter(const std::string &encoding) override;
    // A pass-through converter, whatever the name.
    KXSharedPtr<KXEncodingConverter> createConverter(const std::string &encoding) override;
};

#endif // DUMMYENCODINGCONVERTERPROVIDER_H
