#include "KXEncodingCollection.h"

#include "DummyEncodingConverter.h"
#include "DummyEncodingConverterProvider.h"
#include "HzEncodingConverterProvider.h"
#include "KXEncodingCollectionReader.h"
#include "KXEncodingCollectionTableProvider.h"
#include "KXLibrary.h"
#include "KXStringUtil.h"
#include "KXUnicodeUtil.h"
#include "KXXMLEncodingTableProvider.h"
#include "MyEncodingConverterProvider.h"

KXEncodingCollection &KXEncodingCollection::Instance() {
    static KXEncodingCollection *instance = nullptr;
    if (instance == nullptr) {
        instance = new KXEncodingCollection();
        instance->registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new DummyEncodingConverterProvider()));
        instance->registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new MyEncodingConverterProvider()));
        instance->registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new HzEncodingConverterProvider()));
        // From now on the XML reader decodes the one-byte encodings expat
        // lacks through this collection.
        KXXMLEncodingTableProvider::setInstance(
            KXSharedPtr<KXXMLEncodingTableProvider>(new KXEncodingCollectionTableProvider()));
    }
    return *instance;
}

std::string KXEncodingCollection::encodingDescriptionPath() {
    return KXLibrary::FrameworkDirectory + KXLibrary::FileNameDelimiter + "encodings";
}

KXSharedPtr<KXEncodingConverter> KXEncodingCollection::defaultConverter() {
    DummyEncodingConverterProvider provider;
    return provider.createConverter("utf-8");
}

KXEncodingCollection::KXEncodingCollection() : myProviders(new ProviderList()) {}

KXEncodingCollection::~KXEncodingCollection() = default;

void KXEncodingCollection::registerProvider(
    const KXSharedPtr<KXEncodingConverterProvider> &provider) {
    myProviders->push_back(provider);
}

const KXEncodingCollection::ProviderList &KXEncodingCollection::providers() const {
    return *myProviders;
}

const KXSharedPtr<KXEncodingCollection::ProviderList> &KXEncodingCollection::providerList() const {
    return myProviders;
}

void KXEncodingCollection::init() {
    if (!mySets.empty() || myIsLoading) {
        return;
    }
    myIsLoading = true;
    KXEncodingCollectionReader reader(*this);
    reader.readDocumentFromFile(encodingDescriptionPath() + KXLibrary::FileNameDelimiter +
                                "Encodings.xml");
    myIsLoading = false;
}

const std::vector<KXSharedPtr<KXEncodingSet>> &KXEncodingCollection::sets() {
    init();
    return mySets;
}

KXSharedPtr<KXEncodingConverterInfo> KXEncodingCollection::info(const std::string &name) {
    init();
    std::string lowerCased = stringToLowerCase(name);
    if (lowerCased == "iso-8859-1") {
        // Text declared ISO-8859-1 is nearly always windows-1252, which
        // differs only where ISO-8859-1 has control characters.
        lowerCased = "windows-1252";
    }
    const auto it = myInfosByName.find(lowerCased);
    return it == myInfosByName.end() ? KXSharedPtr<KXEncodingConverterInfo>() : it->second;
}

KXSharedPtr<KXEncodingConverterInfo> KXEncodingCollection::infoByCode(int code) {
    std::string name;
    appendNumber(name, static_cast<std::uint32_t>(code));
    return info(name);
}

void KXEncodingCollection::addSet(const KXSharedPtr<KXEncodingSet> &set) {
    mySets.push_back(set);
}

void KXEncodingCollection::addInfoName(const std::string &lowerCasedName,
                                       const KXSharedPtr<KXEncodingConverterInfo> &info) {
    myInfosByName[lowerCasedName] = info;
}
