#ifndef COVERDATABASECHECK_H
#define COVERDATABASECHECK_H

#include <QString>
#include <QStringList>

// The cover databases of the card and the flash: each storage keeps its
// own quillocover folder with bookcover.db, newspapercover.db,
// financecover.db and lifecover.db, copied from the factory folder
// /qte/quillocover when missing. A database that is there is never
// touched, whatever it holds.
class CoverDatabaseCheck {
public:
    // The four names, in the order they are checked.
    static const QStringList &databaseNames();

    // One storage (its device mount point): a missing quillocover folder is
    // made and gets every ".db" of the factory folder; otherwise each
    // missing database alone is copied. The file systems are flushed after
    // the folder's copies, or after each single copy. The number of
    // entries copied.
    static int checkStorage(const QString &mountPoint);

    // The card's folder only while a card is in (never below the bare
    // mount point), the flash's only while the flash is in use
    // (flashEnable 1).
    static void check(bool cardPresent, int flashEnable);
};

// The check as the shelves run it when they are built: the card's state and
// the flash setting as the frame keeps them.
void ensureCoverDatabases();

#endif // COVERDATABASECHECK_H
