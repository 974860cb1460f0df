/*
 * Ties one encoding's names to the provider list it shares with its collection. Both searches walk
 * the providers first and the names second, so an earlier provider wins even when it knows only
 * the last alias. Nothing is remembered between calls: the providers are asked afresh.
 */
#include "KXEncodingConverterInfo.h"

#include "KXEncodingCollection.h"

KXEncodingConverterInfo::KXEncodingConverterInfo(const KXSharedPtr<ProviderList> &providers,
                                                 const std::string &name, const std::string &region)
    : myProviders(providers), myName(name), myVisibleName(region + " (" + name + ")") {
    // The name must be in this list too, as the searches look only here.
    myAliases.push_back(name);
}

const std::string &KXEncodingConverterInfo::name() const {
    return myName;
}

const std::string &KXEncodingConverterInfo::visibleName() const {
    return myVisibleName;
}

const std::vector<std::string> &KXEncodingConverterInfo::aliases() const {
    return myAliases;
}

void KXEncodingConverterInfo::addAlias(const std::string &alias) {
    myAliases.push_back(alias);
}

bool KXEncodingConverterInfo::canCreateConverter() const {
    // Every name is tried with one provider before the next is asked.
    for (const auto &provider : *myProviders) {
        for (const std::string &alias : myAliases) {
            if (provider->providesConverter(alias)) {
                return true;
            }
        }
    }
    return false;
}

KXSharedPtr<KXEncodingConverter> KXEncodingConverterInfo::createConverter() const {
    for (const auto &provider : *myProviders) {
        for (const std::string &alias : myAliases) {
            if (provider->providesConverter(alias)) {
                // Asked under the alias it accepted; an empty result is returned as it is, without
                // trying further names or providers.
                return provider->createConverter(alias);
            }
        }
    }
    return KXEncodingCollection::defaultConverter();
}
