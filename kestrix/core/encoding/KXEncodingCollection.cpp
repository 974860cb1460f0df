/*
 * Finds encodings by name and lists them in sets, leaving out those no provider can convert. The
 * descriptions come either from a compiled copy, whose infos are made on demand, or from the XML
 * description, read whole; init chooses between them once. Both info and sets first call init and
 * then checkFrameworkFolder, so that the answers kept by isServed belong to the current folder.
 */
#include "KXEncodingCollection.h"

#include <utility>

#include "DummyEncodingConverter.h"
#include "DummyEncodingConverterProvider.h"
#include "HzEncodingConverterProvider.h"
#include "KXEncodingCollectionReader.h"
#include "KXEncodingCollectionTableProvider.h"
#include "KXEncodingCompiledCopy.h"
#include "KXLibrary.h"
#include "KXStringUtil.h"
#include "KXUnicodeUtil.h"
#include "KXXMLEncodingTableProvider.h"
#include "MyEncodingConverterProvider.h"

// The collection is made at the first call and never deleted, so references to it stay valid until
// the program ends.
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

// Works without the collection: the provider is only a local helper, and the converter it makes
// does not depend on it.
KXSharedPtr<KXEncodingConverter> KXEncodingCollection::defaultConverter() {
    DummyEncodingConverterProvider provider;
    return provider.createConverter("utf-8");
}

KXEncodingCollection::KXEncodingCollection() : myProviders(new ProviderList()) {}

KXEncodingCollection::~KXEncodingCollection() = default;

void KXEncodingCollection::registerProvider(
    const KXSharedPtr<KXEncodingConverterProvider> &provider) {
    // A provider has to be registered before the lookups it should affect, because answers already
    // kept in myServed are not asked for again here.
    myProviders->push_back(provider);
}

const KXEncodingCollection::ProviderList &KXEncodingCollection::providers() const {
    return *myProviders;
}

const KXSharedPtr<KXEncodingCollection::ProviderList> &KXEncodingCollection::providerList() const {
    return myProviders;
}

void KXEncodingCollection::init() {
    // Either list being filled means the work is done. While both stay empty, a later call tries
    // again, except during a read that is still running.
    if (!myReadSets.empty() || !myCompiledInfos.empty() || myIsLoading) {
        return;
    }
    const std::string path =
        encodingDescriptionPath() + KXLibrary::FileNameDelimiter + "Encodings.xml";
    if (KXEncodingCompiledCopy::describesDescription(path)) {
        // Its encodings are made as they are first named or listed.
        myCompiledInfos.resize(static_cast<std::size_t>(KXEncodingCompiledCopy::encodingCount()));
        return;
    }
    // The reader works on this collection, so the flag keeps a call of init made during the read
    // from starting a second one.
    myIsLoading = true;
    KXEncodingCollectionReader reader(*this);
    reader.readDocumentFromFile(path);
    myIsLoading = false;
}

// Makes the info at its first use and returns the same object from then on, which isServed relies
// on, as it keeps its answers by address. The index must lie within the compiled copy's encoding
// count.
const KXSharedPtr<KXEncodingConverterInfo> &KXEncodingCollection::compiledInfo(int encoding) {
    KXSharedPtr<KXEncodingConverterInfo> &info =
        myCompiledInfos[static_cast<std::size_t>(encoding)];
    if (info.isNull()) {
        info = KXEncodingCompiledCopy::makeInfo(encoding, myProviders);
    }
    return info;
}

const std::vector<KXSharedPtr<KXEncodingSet>> &KXEncodingCollection::sets() {
    init();
    checkFrameworkFolder();
    // The sets of the compiled copy are built once; afterwards myReadSets is no longer empty.
    if (!myCompiledInfos.empty() && myReadSets.empty()) {
        int encoding = 0;
        for (int group = 0; group < KXEncodingCompiledCopy::groupCount(); ++group) {
            KXSharedPtr<KXEncodingSet> set(
                new KXEncodingSet(KXEncodingCompiledCopy::groupName(group)));
            // The encodings are numbered on through the groups, so the counter is not set back:
            // with group ends 3 and 5, the first group takes 0 to 2 and the second 3 and 4.
            for (; encoding < KXEncodingCompiledCopy::groupEnd(group); ++encoding) {
                set->addInfo(compiledInfo(encoding));
            }
            addSet(set);
        }
    }
    if (!mySetsChecked) {
        mySetsChecked = true;
        mySets.clear();
        for (const KXSharedPtr<KXEncodingSet> &read : myReadSets) {
            // The filtered set is a new one. The set read stays whole, so an encoding left out now
            // can return after the folder changes.
            KXSharedPtr<KXEncodingSet> set(new KXEncodingSet(read->name()));
            for (const KXSharedPtr<KXEncodingConverterInfo> &info : read->infos()) {
                if (isServed(info)) {
                    set->addInfo(info);
                }
            }
            // A set with nothing left in it is not listed.
            if (!set->infos().empty()) {
                mySets.push_back(set);
            }
        }
    }
    return mySets;
}

void KXEncodingCollection::checkFrameworkFolder() {
    // The providers' answers hold for one framework folder: where it moves
    // (a new device root), the table files may differ.
    std::string path = encodingDescriptionPath();
    if (path != myServedPath) {
        myServedPath = std::move(path);
        myServed.clear();
        mySetsChecked = false;
    }
}

bool KXEncodingCollection::isServed(const KXSharedPtr<KXEncodingConverterInfo> &info) {
    // The address is a sound key because the collection holds on to its infos. Refusals are kept
    // too, so the providers are asked once per info and folder.
    const auto known = myServed.find(info.get());
    if (known != myServed.end()) {
        return known->second;
    }
    const bool served = info->canCreateConverter();
    myServed[info.get()] = served;
    return served;
}

KXSharedPtr<KXEncodingConverterInfo> KXEncodingCollection::info(const std::string &name) {
    init();
    checkFrameworkFolder();
    std::string lowerCased = stringToLowerCase(name);
    if (lowerCased == "iso-8859-1") {
        // Text declared ISO-8859-1 is nearly always windows-1252, which
        // differs only where ISO-8859-1 has control characters.
        lowerCased = "windows-1252";
    }
    // With the compiled copy in use its answer is final: an unknown name or an encoding nobody
    // serves gives an empty pointer.
    if (!myCompiledInfos.empty()) {
        const int encoding = KXEncodingCompiledCopy::find(lowerCased);
        if (encoding >= 0 && isServed(compiledInfo(encoding))) {
            return compiledInfo(encoding);
        }
        return KXSharedPtr<KXEncodingConverterInfo>();
    }
    const auto it = myInfosByName.find(lowerCased);
    if (it != myInfosByName.end()) {
        // Several encodings may own one name. The one added last is tried first, and an earlier
        // one is returned only if those after it are not served.
        for (auto info = it->second.rbegin(); info != it->second.rend(); ++info) {
            if (isServed(*info)) {
                return *info;
            }
        }
    }
    return KXSharedPtr<KXEncodingConverterInfo>();
}

// The number is looked up like any other name, so it is found only where an encoding lists it
// among its names. The cast makes a negative code a large number: -1 is looked up as 4294967295.
KXSharedPtr<KXEncodingConverterInfo> KXEncodingCollection::infoByCode(int code) {
    std::string name;
    appendNumber(name, static_cast<std::uint32_t>(code));
    return info(name);
}

void KXEncodingCollection::addSet(const KXSharedPtr<KXEncodingSet> &set) {
    myReadSets.push_back(set);
    // Makes the next call of sets filter again, with the new set included.
    mySetsChecked = false;
}

void KXEncodingCollection::addInfoName(const std::string &lowerCasedName,
                                       const KXSharedPtr<KXEncodingConverterInfo> &info) {
    // The name must already be in lower case, as info searches in that form. Only the last owner
    // is compared below, so the names of one encoding have to be added in one run.
    std::vector<KXSharedPtr<KXEncodingConverterInfo>> &infos = myInfosByName[lowerCasedName];
    // A name given twice in one encoding is still one owner.
    if (infos.empty() || infos.back().get() != info.get()) {
        infos.push_back(info);
    }
}
