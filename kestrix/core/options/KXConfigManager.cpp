#include "KXConfigManager.h"

KXConfigManager *KXConfigManager::ourInstance = nullptr;

KXConfigManager *KXConfigManager::instance() {
    return ourInstance;
}

KXConfigManager::~KXConfigManager() = default;

void KXConfigManager::installInstance(KXConfigManager *manager) {
    if (manager == ourInstance) {
        return;
    }
    // Managers hold no state, so the one replaced can go at once.
    KXConfigManager *previous = ourInstance;
    ourInstance = manager;
    delete previous;
}
