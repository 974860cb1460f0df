#include "KXRunnableWithKey.h"

#include "KXResource.h"

std::string KXRunnableWithKey::text(const KXResource &resource) const {
    return resource[key()].value();
}

bool KXRunnableWithKey::isVisible() const {
    return true;
}
