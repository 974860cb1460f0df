#include "XMLConfigManager.h"

#include "XMLConfig.h"

void XMLConfigManager::createInstance() {
    installInstance(new XMLConfigManager());
}

KXConfig *XMLConfigManager::createConfig() const {
    return new XMLConfig();
}
