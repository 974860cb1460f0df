/*
 * Keeps the program's one provider in a function-local static, built on first use, so static
 * initialisers may install or ask for it in any order.
 */
#include "KXXMLEncodingTableProvider.h"

namespace {

KXSharedPtr<KXXMLEncodingTableProvider> &installedProvider() {
    static KXSharedPtr<KXXMLEncodingTableProvider> provider;
    return provider;
}

} // namespace

void KXXMLEncodingTableProvider::setInstance(
    const KXSharedPtr<KXXMLEncodingTableProvider> &provider) {
    installedProvider() = provider;
}

KXSharedPtr<KXXMLEncodingTableProvider> KXXMLEncodingTableProvider::instance() {
    return installedProvider();
}
