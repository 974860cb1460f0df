/*
 * Keeps the list of document providers and picks one by MIME type. Registration appends and the
 * search runs from the back, so a later provider wins over an earlier one that accepts the same
 * type.
 */
#include "KitDocument.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<kit::DocumentProvider *> &kitDocumentProviders() {
    static std::vector<kit::DocumentProvider *> providers;
    return providers;
}

} // namespace

namespace kit {

void registerProvider(DocumentProvider *provider) {
    // Taking the pointer out first keeps it in the list once and moves it to the back.
    unregisterProvider(provider);
    if (provider != nullptr) {
        kitDocumentProviders().push_back(provider);
    }
}

void unregisterProvider(DocumentProvider *provider) {
    auto &providers = kitDocumentProviders();
    providers.erase(std::remove(providers.begin(), providers.end(), provider), providers.end());
}

Document *Document::createDocument(DocumentClient *client, const std::string &mimeType) {
    const auto &providers = kitDocumentProviders();
    for (auto it = providers.rbegin(); it != providers.rend(); ++it) {
        if ((*it)->accepts(mimeType)) {
            return (*it)->create(client, mimeType);
        }
    }
    return nullptr;
}

} // namespace kit
