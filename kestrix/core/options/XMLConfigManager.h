#ifndef XMLCONFIGMANAGER_H
#define XMLCONFIGMANAGER_H

#include "KXConfigManager.h"

// Makes XML options stores (XMLConfig).
class XMLConfigManager : public KXConfigManager {
public:
    // Installs an XMLConfigManager as the manager of the run.
    static void createInstance();

    KXConfig *createConfig() const override;

private:
    XMLConfigManager() = default;
};

#endif // XMLCONFIGMANAGER_H
