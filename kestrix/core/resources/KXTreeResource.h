#ifndef KXTREERESOURCE_H
#define KXTREERESOURCE_H

#include <map>
#include <string>

#include "KXResource.h"
#include "KXSharedPtr.h"

// A node read from the resource files.
class KXTreeResource : public KXResource {
public:
    explicit KXTreeResource(const std::string &name);
    KXTreeResource(const std::string &name, const std::string &value);
    ~KXTreeResource() override;

    bool hasValue() const override;
    const std::string &value() const override;
    const KXResource &child(const std::string &key) const override;

    void setValue(const std::string &value);
    // The child of the key, empty when there is none.
    KXSharedPtr<KXTreeResource> findChild(const std::string &key) const;
    // Replaces a child of the same name.
    void addChild(const KXSharedPtr<KXTreeResource> &child);

private:
    bool myHasValue = false;
    std::string myValue;
    std::map<std::string, KXSharedPtr<KXTreeResource>> myChildren;
};

#endif // KXTREERESOURCE_H
