/*
 * Keeps a named group's encodings in the order they are added, without looking for duplicates;
 * infos() refers to the live list.
 */
#include "KXEncodingSet.h"

KXEncodingSet::KXEncodingSet(const std::string &name) : myName(name) {}

const std::string &KXEncodingSet::name() const {
    return myName;
}

const std::vector<KXSharedPtr<KXEncodingConverterInfo>> &KXEncodingSet::infos() const {
    return myInfos;
}

void KXEncodingSet::addInfo(const KXSharedPtr<KXEncodingConverterInfo> &info) {
    myInfos.push_back(info);
}
