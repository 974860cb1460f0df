#ifndef KXCONFIGMANAGER_H
#define KXCONFIGMANAGER_H

class KXConfig;

// Makes options stores. The engine start-up installs one manager before the
// first engine application asks for a store.
class KXConfigManager {
public:
    // The installed manager; null before the start-up installed one.
    static KXConfigManager *instance();

    virtual ~KXConfigManager();

    // A new store, owned by the caller, loaded from the configuration files.
    virtual KXConfig *createConfig() const = 0;

protected:
    KXConfigManager() = default;
    // Replaces (and deletes) the installed manager.
    static void installInstance(KXConfigManager *manager);

private:
    static KXConfigManager *ourInstance;
};

#endif // KXCONFIGMANAGER_H
