#ifndef FACTORYRESET_H
#define FACTORYRESET_H

#include <QString>

// The factory reset: the data folder's entries (not the hidden ones)
// replaced by the factory copy's, the factory reading-engine folder
// .Folivant copied over the kept one, the file systems flushed and the
// device restarted. Library calls only.
class FactoryReset {
public:
    // Replaces the data folder's contents; false (and nothing touched) when
    // the data folder resolves to nothing or to the root, or the factory
    // copy is missing.
    static bool restoreDataFolder(const QString &dataFolder, const QString &factoryFolder);
    // A data folder the reset may empty: one that resolves to a folder
    // other than the file system's root.
    static bool isSafeDataFolder(const QString &dataFolder);
    // The whole reset on the device's folders, ending in the restart.
    static void run();
};

#endif // FACTORYRESET_H
