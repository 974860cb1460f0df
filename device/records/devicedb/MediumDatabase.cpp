/*
 * Sets up an open SQLite connection for a database from a medium: guard switches features off,
 * bound installs the limits and spend counts the steps.
 */
#include "MediumDatabase.h"

#include <sqlite3.h>

namespace {

// Steps between two looks at the budget.
constexpr int mediumDatabaseStepsPerLook = 1000;

} // namespace

void MediumDatabase::guard(sqlite3 *db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

void MediumDatabase::bound(sqlite3 *db, long long *stepsLeft) {
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, LongestValueBytes);
    sqlite3_progress_handler(db, mediumDatabaseStepsPerLook, &MediumDatabase::spend, stepsLeft);
}

// A nonzero return interrupts the running statement. Starting from StepBudget, 2000000, the 2000th
// call brings the count to 0 and returns 1.
int MediumDatabase::spend(void *stepsLeft) {
    long long &left = *static_cast<long long *>(stepsLeft);
    left -= mediumDatabaseStepsPerLook;
    return left <= 0 ? 1 : 0;
}
