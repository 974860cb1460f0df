#ifndef KXENCODINGCOLLECTION_H
#define KXENCODINGCOLLECTION_H

#include <map>
#include <string>
#include <vector>

#include "KXEncodingConverter.h"
#include "KXEncodingConverterInfo.h"
#include "KXEncodingConverterProvider.h"
#include "KXEncodingSet.h"
#include "KXSharedPtr.h"

// The encodings the engine converts to UTF-8, read from "Encodings.xml" of
// the encodings folder, and the providers that make their converters.
//
// Every provider must be registered before the first lookup: an encoding
// that no provider serves when it is first looked up (or listed) is dropped
// until the framework folder moves (a new device root). The providers are asked about an encoding
// only then, not for every encoding of the file as it is read: asking iconv loads its module for
// that encoding, and most runs convert one or two encodings.
class KXEncodingCollection {
public:
    using ProviderList = KXEncodingConverterInfo::ProviderList;

    // The collection of the run, made at the first call with the
    // pass-through, the table and the HZ providers; never destroyed.
    static KXEncodingCollection &Instance();
    // The framework directory's "encodings" folder: the description file
    // and the table files.
    static std::string encodingDescriptionPath();
    // A new pass-through converter at every call.
    static KXSharedPtr<KXEncodingConverter> defaultConverter();

    // The program uses Instance(); tests make collections of their own.
    KXEncodingCollection();
    ~KXEncodingCollection();
    KXEncodingCollection(const KXEncodingCollection &) = delete;
    KXEncodingCollection &operator=(const KXEncodingCollection &) = delete;

    void registerProvider(const KXSharedPtr<KXEncodingConverterProvider> &provider);
    const ProviderList &providers() const;

    // Reads the description file unless sets were read already.
    void init();
    const std::vector<KXSharedPtr<KXEncodingSet>> &sets();
    // By any name of the encoding, in any letter case; "iso-8859-1" is
    // served as "windows-1252". Empty when no encoding has the name.
    KXSharedPtr<KXEncodingConverterInfo> info(const std::string &name);
    // By a Windows code page number: info() of its decimal digits.
    KXSharedPtr<KXEncodingConverterInfo> infoByCode(int code);

private:
    void addSet(const KXSharedPtr<KXEncodingSet> &set);
    void addInfoName(const std::string &lowerCasedName,
                     const KXSharedPtr<KXEncodingConverterInfo> &info);
    const KXSharedPtr<ProviderList> &providerList() const;
    // Forgets the providers' answers when the framework folder has moved.
    void checkFrameworkFolder();
    // Whether a provider serves the encoding, asked once for a framework
    // folder.
    bool isServed(const KXSharedPtr<KXEncodingConverterInfo> &info);

    // An encoding of the compiled copy, made at its first use.
    const KXSharedPtr<KXEncodingConverterInfo> &compiledInfo(int encoding);

    // Where the description file is the shipped one: its encodings, by the
    // compiled copy's order, each made when first named or listed (the
    // description is then not read, and myInfosByName stays empty).
    std::vector<KXSharedPtr<KXEncodingConverterInfo>> myCompiledInfos;
    // The groups and names as the file gives them, served or not.
    std::vector<KXSharedPtr<KXEncodingSet>> myReadSets;
    // Every encoding of a name, in the file's order: the last one served
    // owns the name.
    std::map<std::string, std::vector<KXSharedPtr<KXEncodingConverterInfo>>> myInfosByName;
    std::map<const KXEncodingConverterInfo *, bool> myServed;
    // The encodings folder the answers in myServed were given for.
    std::string myServedPath;
    // The groups with their served encodings, made at the first listing
    // after a read.
    std::vector<KXSharedPtr<KXEncodingSet>> mySets;
    bool mySetsChecked = false;
    KXSharedPtr<ProviderList> myProviders;
    // The description file is being read: a lookup from inside the read
    // (an XML declaration that needs an encoding) must not read it again.
    bool myIsLoading = false;

    friend class KXEncodingCollectionReader;
};

#endif // KXENCODINGCOLLECTION_H
