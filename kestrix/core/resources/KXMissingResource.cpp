#include "KXMissingResource.h"

#include "KXSharedPtr.h"

const std::string KXMissingResource::MissingText = "????????";

const KXMissingResource &KXMissingResource::instance() {
    static const KXSharedPtr<KXMissingResource> node(new KXMissingResource());
    return *node;
}

KXMissingResource::KXMissingResource() : KXResource(MissingText) {}

KXMissingResource::~KXMissingResource() = default;

bool KXMissingResource::hasValue() const {
    return false;
}

const std::string &KXMissingResource::value() const {
    return MissingText;
}

const KXResource &KXMissingResource::child(const std::string &) const {
    return *this;
}
