#ifndef KXENCODINGCONVERTERINFO_H
#define KXENCODINGCONVERTERINFO_H

#include <string>
#include <vector>

#include "KXEncodingConverter.h"
#include "KXEncodingConverterProvider.h"
#include "KXSharedPtr.h"

// One encoding of the collection: its name, the text the choices show and
// every name it is known by.
class KXEncodingConverterInfo {
public:
    using ProviderList = std::vector<KXSharedPtr<KXEncodingConverterProvider>>;

    // providers: the list of the collection that reads the encoding, in the
    // order they are asked.
    KXEncodingConverterInfo(const KXSharedPtr<ProviderList> &providers, const std::string &name,
                            const std::string &region);

    const std::string &name() const;
    // "Cyrillic (windows-1251)".
    const std::string &visibleName() const;
    // The name first, then the aliases and code numbers, as written.
    const std::vector<std::string> &aliases() const;
    void addAlias(const std::string &alias);

    // Whether a registered provider serves one of the names.
    bool canCreateConverter() const;
    // The converter of the first provider that serves one of the names
    // (possibly empty when that provider's data is unusable); the
    // pass-through converter when none does.
    KXSharedPtr<KXEncodingConverter> createConverter() const;

private:
    const KXSharedPtr<ProviderList> myProviders;
    const std::string myName;
    const std::string myVisibleName;
    std::vector<std::string> myAliases;
};

#endif // KXENCODINGCONVERTERINFO_H
