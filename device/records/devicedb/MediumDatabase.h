#ifndef MEDIUMDATABASE_H
#define MEDIUMDATABASE_H

struct sqlite3;

// A database that came on a medium (the card, the flash a computer had):
// what it holds is outside input. Opened with nothing of it able to run in
// the reader's connection and with its work bounded like any other input's.
class MediumDatabase {
public:
    // SQLite's virtual-machine steps one operation (a look-up, an insert)
    // may take: a cover look-up scans its table, some ten steps a row, so
    // this leaves room for a card of a hundred thousand covers.
    static constexpr long long StepBudget = 2000000;
    // The longest text or blob a statement of such a database may make.
    static constexpr int LongestValueBytes = 16 * 1024 * 1024;

    // No trigger, no view and no function its schema names that could have
    // an effect runs; its schema cannot be written through this connection.
    static void guard(sqlite3 *db);
    // Every statement of the connection ends with SQLITE_INTERRUPT once
    // stepsLeft is spent (counted down from where the caller set it), and
    // no value longer than LongestValueBytes is made. stepsLeft lives as
    // long as the connection.
    static void bound(sqlite3 *db, long long *stepsLeft);

private:
    static int spend(void *stepsLeft);
};

#endif // MEDIUMDATABASE_H
