/*
 * Keeps a stack of undo lists, one per open transaction level, and moves the rows stamp when
 * cached lookups may have gone stale.
 */
#include "DBConnection.h"

DBConnection::~DBConnection() = default;

void DBConnection::beginUndoLevel() {
    // Nested levels leave the stamp alone; just the outermost start changes it.
    if (myUndoLevels.empty()) {
        rowsChanged();
    }
    myUndoLevels.emplace_back();
}

void DBConnection::commitUndoLevel() {
    if (myUndoLevels.empty()) {
        return;
    }
    // Moved out first, as pop_back() destroys the list.
    std::vector<std::function<void()>> done = std::move(myUndoLevels.back());
    myUndoLevels.pop_back();
    if (myUndoLevels.empty()) {
        rowsChanged();
    } else {
        // A nested level that succeeded is undone with its parent.
        for (std::function<void()> &undo : done) {
            myUndoLevels.back().push_back(std::move(undo));
        }
    }
}

void DBConnection::rollbackUndoLevel() {
    if (myUndoLevels.empty()) {
        return;
    }
    std::vector<std::function<void()>> undone = std::move(myUndoLevels.back());
    myUndoLevels.pop_back();
    // The rows inserted inside the level are gone.
    rowsChanged();
    // Newest first: changes A then B are undone as B then A.
    for (auto it = undone.rbegin(); it != undone.rend(); ++it) {
        (*it)();
    }
}

void DBConnection::onRollback(std::function<void()> undo) {
    if (!myUndoLevels.empty()) {
        myUndoLevels.back().push_back(std::move(undo));
    }
}
