#include "KXTreeResource.h"

#include "KXMissingResource.h"

KXTreeResource::KXTreeResource(const std::string &name) : KXResource(name) {}

KXTreeResource::KXTreeResource(const std::string &name, const std::string &value)
    : KXResource(name), myHasValue(true), myValue(value) {}

KXTreeResource::~KXTreeResource() = default;

bool KXTreeResource::hasValue() const {
    return myHasValue;
}

const std::string &KXTreeResource::value() const {
    return myHasValue ? myValue : KXMissingResource::MissingText;
}

const KXResource &KXTreeResource::child(const std::string &key) const {
    const auto it = myChildren.find(key);
    if (it == myChildren.end()) {
        return KXMissingResource::instance();
    }
    return *it->second;
}

void KXTreeResource::setValue(const std::string &value) {
    myValue = value;
    myHasValue = true;
}

KXSharedPtr<KXTreeResource> KXTreeResource::findChild(const std::string &key) const {
    const auto it = myChildren.find(key);
    return it == myChildren.end() ? KXSharedPtr<KXTreeResource>() : it->second;
}

void KXTreeResource::addChild(const KXSharedPtr<KXTreeResource> &child) {
    myChildren[child->name()] = child;
}
