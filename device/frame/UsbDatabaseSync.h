#ifndef USBDATABASESYNC_H
#define USBDATABASESYNC_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The device databases around USB mass-storage mode: copied from the
// books folder (/data/.Folivant) to the flash before the PC gets the
// storage, and afterwards taken back only when the PC changed them since
// that export and the changed copy passes the check against the reader's
// own (takeOutside). Each copy lands whole (written beside, then renamed).
// What is checked is the very file installed: a private copy in the books
// folder, with the write-ahead log the PC's SQLite left beside its file
// folded in, renamed into place once it has passed.
class UsbDatabaseSync {
public:
    // What the check of a copy from outside found.
    enum class Verdict {
        Sound,
        // Not a database, a half file, or one whose integrity check fails.
        Damaged,
        // A table or a column the reader's own copy has is missing.
        Incomplete,
        // A trigger, view or virtual table the reader's own copy does not have.
        ForeignSchema,
        // More rows, longer values or a larger file than a reader's can hold.
        TooLarge,
        // A change the PC's program left half done: a journal beside the
        // file that SQLite would roll back first.
        Unfinished,
    };

    // Bounds of a database the reader takes from outside.
    static constexpr std::int64_t MaxFileBytes = 256LL * 1024 * 1024;
    static constexpr std::int64_t MaxRowsPerTable = 250000;
    static constexpr std::int64_t MaxTextBytes = 64 * 1024;
    static constexpr std::int64_t MaxBlobBytes = 16LL * 1024 * 1024;
    static constexpr std::int64_t MaxSchemaEntries = 1000;

    // The databases in their order.
    static const std::vector<std::string> &databaseNames();

    // Copies every database present to the flash, when books.db is there,
    // and remembers each copy's stamp. The reader's write-ahead log of a
    // database goes into its file first (one whose log cannot be emptied is
    // not copied), and the copy is left in rollback-journal mode, the file
    // alone holding the database. Side files of an earlier visit beside
    // a flash copy go with the file they belonged to. Answers the names
    // copied.
    std::vector<std::string> exportDatabases();
    // Takes back the exported databases whose flash copy (or the log beside
    // it) changed and passes the check; answers the names taken back.
    // Forgets the stamps.
    std::vector<std::string> importChanged();
    // The changed copies the last importChanged refused, with the reason.
    const std::vector<std::pair<std::string, Verdict>> &refused() const { return refused_; }

    // Takes a database from outside in place of the reader's own: copies the
    // file and the write-ahead log beside it (never through a link, the
    // log's index left behind) into a private folder beside own, lets
    // SQLite fold the log into that copy and leave it in rollback-journal
    // mode, checks the copy (checkOutside) and renames that same file over
    // own. A journal beside the file that SQLite would roll back refuses the
    // copy (rolling it back could reach files the journal names), and so
    // does a log of the reader's own beside it that cannot be emptied. The
    // reader's own stays as it was unless the answer is Sound; the files
    // from outside are never written.
    static Verdict takeOutside(const std::string &outside, const std::string &own);
    // Checks a database file alone (takeOutside gives it one with nothing
    // beside it) before it may replace the reader's own
    // copy: opened read-only with its triggers and views switched off, an
    // integrity check of "ok", every table and column of the own copy, no
    // trigger, view or virtual table the own copy lacks (the same name with
    // the same text), and rows, values and size within the bounds above.
    static Verdict checkOutside(const std::string &outside, const std::string &own);
    // The side files SQLite may keep beside a database (its write-ahead log,
    // the log's index and its rollback journal): the suffixes of their names.
    static const std::vector<std::string> &sideFileSuffixes();
    // The reader's own copy of a database and the one on the flash.
    static std::string homePath(const std::string &name);
    static std::string flashPath(const std::string &name);
    // Words for the log.
    static const char *verdictName(Verdict verdict);

    // True when the file opens read-only as a database whose integrity check
    // says "ok" and which holds every table named.
    static bool isSound(const std::string &path, const std::vector<std::string> &tables);
    // The table names of a database; empty when it cannot be opened.
    static std::vector<std::string> tablesOf(const std::string &path);

private:
    std::map<std::string, std::string> exportStamps_;
    std::vector<std::pair<std::string, Verdict>> refused_;
};

#endif // USBDATABASESYNC_H
