#ifndef KXENCODINGSET_H
#define KXENCODINGSET_H

#include <string>
#include <vector>

#include "KXEncodingConverterInfo.h"
#include "KXSharedPtr.h"

// A named group of encodings, as the encoding choices show them.
class KXEncodingSet {
public:
    explicit KXEncodingSet(const std::string &name);

    const std::string &name() const;
    const std::vector<KXSharedPtr<KXEncodingConverterInfo>> &infos() const;
    void addInfo(const KXSharedPtr<KXEncodingConverterInfo> &info);

private:
    const std::string myName;
    std::vector<KXSharedPtr<KXEncodingConverterInfo>> myInfos;
};

#endif // KXENCODINGSET_H
