#ifndef USBDATABASESYNC_H
#define USBDATABASESYNC_H

#include <map>
#include <string>
#include <vector>

// The device databases around USB mass-storage mode: copied from the
// books folder (/data/.Folivant) to the flash before the PC gets the
// storage, and afterwards copied back only when the PC changed them since
// that export and the changed copy is a sound database holding every table
// of the device's own. Each copy lands whole (written beside, then renamed).
class UsbDatabaseSync {
public:
    // The databases in their order.
    static const std::vector<std::string> &databaseNames();

    // Copies every database present to the flash, when books.db is there,
    // and remembers each copy's stamp. Answers the names copied.
    std::vector<std::string> exportDatabases();
    // Copies back the exported databases whose flash copy changed and passes
    // the checks; answers the names copied back. Forgets the stamps.
    std::vector<std::string> importChanged();

    // True when the file opens read-only as a database whose integrity check
    // says "ok" and which holds every table named.
    static bool isSound(const std::string &path, const std::vector<std::string> &tables);
    // The table names of a database; empty when it cannot be opened.
    static std::vector<std::string> tablesOf(const std::string &path);

private:
    std::map<std::string, std::string> exportStamps_;
};

#endif // USBDATABASESYNC_H
