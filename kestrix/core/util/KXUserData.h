#ifndef KXUSERDATA_H
#define KXUSERDATA_H

#include <map>
#include <string>

#include "KXSharedPtr.h"

// Something that can be hung on a holder under a name: the per-stream zip
// and tar caches, the format readers' stream locks.
class KXUserData {
public:
    virtual ~KXUserData() = default;
};

class KXUserDataHolder {
public:
    KXUserDataHolder() = default;
    KXUserDataHolder(const KXUserDataHolder &) = delete;
    KXUserDataHolder &operator=(const KXUserDataHolder &) = delete;
    virtual ~KXUserDataHolder() = default;

    // Replaces any earlier attachment of that name.
    void addUserData(const std::string &name, KXSharedPtr<KXUserData> data) {
        myUserData[name] = data;
    }
    KXSharedPtr<KXUserData> getUserData(const std::string &name) const {
        auto it = myUserData.find(name);
        return it == myUserData.end() ? KXSharedPtr<KXUserData>() : it->second;
    }
    void removeUserData(const std::string &name) { myUserData.erase(name); }

private:
    std::map<std::string, KXSharedPtr<KXUserData>> myUserData;
};

#endif // KXUSERDATA_H
