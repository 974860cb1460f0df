/*
 * Runs SQL text, which may hold several statements, on an SQLite connection. Each kind of run
 * first lets connectionUsable drop handles from an earlier opening, then has prepareStatements
 * reset or prepare the statements and bind the parameters, and only then are they stepped. The
 * handles are shared: the connection lists them so that its close can finalize them, and an open
 * reader steps them itself while myLocked keeps other runs out.
 */
#include "SQLiteCommand.h"

#include <sqlite3.h>

#include <cstdio>

#include "KXLogger.h"
#include "SQLiteConnection.h"
#include "SQLiteDataReader.h"

namespace {

bool sqliteCommandIsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The command text as an error line shows it: cut to keep the line short.
std::string sqliteCommandShownText(const std::string &text, std::size_t longest, std::size_t kept) {
    // Both callers pass kept as longest less the three dots: with 129 and 126, a text of 130 bytes
    // shows 126 and the dots.
    if (text.size() <= longest) {
        return text;
    }
    return text.substr(0, kept) + "...";
}

} // namespace

SQLiteCommand::SQLiteCommand(const std::string &text, SQLiteConnection &connection)
    : DBCommand(foldCommandText(text), connection), mySQLite(connection) {}

SQLiteCommand::~SQLiteCommand() {
    // A close has already finalized the handles, and finalizing one twice would touch freed
    // memory. The generation also catches a connection closed and opened again, which isOpened()
    // alone would let through.
    if (mySQLite.isOpened() && myGeneration == mySQLite.generation()) {
        finalizeStatements();
    }
}

std::string SQLiteCommand::foldCommandText(const std::string &text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && sqliteCommandIsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && sqliteCommandIsSpace(text[end - 1])) {
        --end;
    }
    std::string folded;
    folded.reserve(end - begin);
    bool inRun = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        // Other white space inside the text, such as a carriage return, is copied as it is. In
        // "SELECT\n\t1" the line feed adds one blank and the tab none, which gives "SELECT 1".
        if (c == ' ' || c == '\t' || c == '\n') {
            if (!inRun) {
                folded += ' ';
            }
            inRun = true;
        } else {
            folded += c;
            inRun = false;
        }
    }
    return folded;
}

void SQLiteCommand::trace(const char *what) const {
    // Every statement passes here: its line is made only when someone reads it.
    const KXLogger &logger = KXLogger::Instance();
    if (!logger.isEnabled("sqlite")) {
        return;
    }
    logger.println("sqlite", std::string(what) + commandText());
}

bool SQLiteCommand::connectionUsable() {
    // Both open and close raise the generation: handles prepared at 1 meet 2 after the close and 3
    // after the next opening, and are dropped either way.
    if (!mySQLite.isOpened() || myGeneration != mySQLite.generation()) {
        // Their handles died with the close.
        myStatements.clear();
        myGeneration = mySQLite.generation();
    }
    return mySQLite.isOpened();
}

bool SQLiteCommand::prepareStatements() {
    // An open reader is stepping these handles; a reset here would take its rows away.
    if (myLocked) {
        return false;
    }
    if (!myStatements.empty()) {
        bool resetAll = true;
        for (sqlite3_stmt *statement : myStatements) {
            // sqlite3_reset gives back the error of the last run, if there was one; all handles
            // are then replaced by fresh ones.
            if (sqlite3_reset(statement) != SQLITE_OK) {
                resetAll = false;
                break;
            }
        }
        if (resetAll) {
            if (bindParameters()) {
                return true;
            }
            finalizeStatements();
            return false;
        }
        finalizeStatements();
    }
    const std::string &text = commandText();
    const char *rest = text.c_str();
    // Each pass compiles one statement and goes on at the text after it. All are prepared before
    // the first is stepped, so a statement that uses a table made earlier in the same text fails
    // here unless the table already exists.
    while (rest != nullptr && *rest != '\0') {
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(mySQLite.handle(), rest, -1, &statement, &tail) != SQLITE_OK) {
            dumpImplementationError();
            finalizeStatements();
            return false;
        }
        if (statement == nullptr) {
            break;
        }
        myStatements.push_back(statement);
        mySQLite.registerStatement(statement);
        rest = tail;
    }
    myGeneration = mySQLite.generation();
    if (bindParameters()) {
        return true;
    }
    finalizeStatements();
    return false;
}

// Lists the places for parameters without a name. Ordinals run on across the statements; each
// nameless placeholder gets an entry, a named one only at its first use. With (?, :a, ?) in one
// statement and (:a, ?) in the next, the ordinals go from 1 to 5 and the entries are 1, 2 (:a), 3
// and 5.
void SQLiteCommand::collectPlaceholders() {
    if (myPlaceholdersCollected) {
        return;
    }
    myPlaceholdersCollected = true;
    int ordinal = 0;
    for (sqlite3_stmt *statement : myStatements) {
        const int count = sqlite3_bind_parameter_count(statement);
        for (int i = 1; i <= count; ++i) {
            ++ordinal;
            const char *name = sqlite3_bind_parameter_name(statement, i);
            if (name == nullptr) {
                myPlaceholders.push_back({ordinal, std::string()});
                continue;
            }
            bool listed = false;
            for (const Placeholder &placeholder : myPlaceholders) {
                if (placeholder.name == name) {
                    listed = true;
                    break;
                }
            }
            if (!listed) {
                myPlaceholders.push_back({ordinal, name});
            }
        }
    }
}

// Position i counts the whole parameter list, named ones included: a nameless parameter takes the
// placeholder entry at its own position, not the next free one, and the run fails when there is no
// such entry.
bool SQLiteCommand::bindParameters() {
    collectPlaceholders();
    bool result = true;
    const std::vector<DBCommandParameter> &list = parameters();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DBCommandParameter &parameter = list[i];
        if (!parameter.name().empty()) {
            const Binding &binding = bindingOf(i, parameter.name());
            if (binding.places.empty()) {
                // Reported as not found.
                result = bindParameterByName(parameter.name(), parameter.value()) && result;
            }
            for (const auto &[statement, index] : binding.places) {
                // The bind stands left of &&, so one failure does not keep the other values from
                // being bound.
                result = bindValue(statement, index, parameter.value()) && result;
            }
        } else if (i >= myPlaceholders.size()) {
            result = false;
        } else if (!myPlaceholders[i].name.empty()) {
            result = bindParameterByName(myPlaceholders[i].name, parameter.value()) && result;
        } else {
            result = bindParameterByIndex(myPlaceholders[i].ordinal, parameter.value()) && result;
        }
    }
    return result;
}

const SQLiteCommand::Binding &SQLiteCommand::bindingOf(std::size_t i, const std::string &name) {
    // Each run binds every parameter: its index is looked up by name once
    // for the statements prepared, not on every run.
    if (myBoundStatements != myStatements) {
        myBindings.clear();
        myBoundStatements = myStatements;
    }
    if (myBindings.size() <= i) {
        myBindings.resize(i + 1);
    }
    // Taken after the resize, which can move the elements; for the same reason the caller may use
    // it only until the next call.
    Binding &binding = myBindings[i];
    if (binding.name != name || binding.places.empty()) {
        binding.name = name;
        binding.places.clear();
        for (sqlite3_stmt *statement : myStatements) {
            const int index = sqlite3_bind_parameter_index(statement, name.c_str());
            if (index != 0) {
                binding.places.emplace_back(statement, index);
            }
        }
    }
    return binding;
}

bool SQLiteCommand::bindParameterByName(const std::string &name,
                                        const KXSharedPtr<DBValue> &value) {
    bool found = false;
    bool result = true;
    for (sqlite3_stmt *statement : myStatements) {
        const int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index != 0) {
            found = true;
            result = bindValue(statement, index, value) && result;
        }
    }
    // An unknown name is reported but leaves the result true, so the run goes on.
    if (!found) {
        dumpError("parameter \"" + name + "\" is not found");
    }
    return result;
}

// Turns an ordinal over all statements into an index within one. With placeholder counts 3 and 2,
// ordinal 5 is past the first statement, becomes 2 and binds at index 2 of the second.
bool SQLiteCommand::bindParameterByIndex(int ordinal, const KXSharedPtr<DBValue> &value) {
    for (sqlite3_stmt *statement : myStatements) {
        const int count = sqlite3_bind_parameter_count(statement);
        if (ordinal <= count) {
            return bindValue(statement, ordinal, value);
        }
        ordinal -= count;
    }
    return true;
}

bool SQLiteCommand::bindValue(sqlite3_stmt *statement, int index,
                              const KXSharedPtr<DBValue> &value) {
    // A null pointer is bound as SQL NULL, like a DBNULL value.
    const int type = value.isNull() ? DBValue::DBNULL : value->type();
    int rc = SQLITE_OK;
    switch (type) {
    case DBValue::DBNULL:
        rc = sqlite3_bind_null(statement, index);
        break;
    case DBValue::DBINT:
        rc = sqlite3_bind_int(statement, index, static_cast<const DBIntValue &>(*value).value());
        break;
    case DBValue::DBREAL:
        rc =
            sqlite3_bind_double(statement, index, static_cast<const DBRealValue &>(*value).value());
        break;
    case DBValue::DBTEXT: {
        const std::string &text = static_cast<const DBTextValue &>(*value).value();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the value may change or
        // go away before the step.
        rc = sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    default:
        return false;
    }
    if (rc != SQLITE_OK) {
        dumpImplementationError();
        return false;
    }
    return true;
}

bool SQLiteCommand::resetStatements() {
    for (sqlite3_stmt *statement : myStatements) {
        if (sqlite3_reset(statement) != SQLITE_OK) {
            dumpImplementationError();
            // This empties the list the loop is walking, so the loop must be left at once.
            finalizeStatements();
            return false;
        }
    }
    return true;
}

void SQLiteCommand::finalizeStatements() {
    for (sqlite3_stmt *statement : myStatements) {
        // Taken off the connection's list, or its close would finalize the handle a second time.
        mySQLite.unregisterStatement(statement);
        if (sqlite3_finalize(statement) != SQLITE_OK) {
            dumpImplementationError();
        }
    }
    myStatements.clear();
}

bool SQLiteCommand::execute() {
    trace("execute: ");
    if (!connectionUsable() || !prepareStatements()) {
        return false;
    }
    for (sqlite3_stmt *statement : myStatements) {
        for (;;) {
            // Rows are stepped over and dropped: a statement has done all its work only at
            // SQLITE_DONE.
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) {
                break;
            }
            if (rc != SQLITE_OK && rc != SQLITE_ROW) {
                dumpImplementationError();
                finalizeStatements();
                return false;
            }
        }
    }
    resetStatements();
    return true;
}

// Answers the first column of the first row that a statement gives; statements after that one are
// not run. With a plain INSERT followed by a SELECT, the INSERT ends in SQLITE_DONE and the SELECT
// gives the value. A null pointer can mean a failure or no row.
KXSharedPtr<DBValue> SQLiteCommand::executeScalar() {
    trace("executeScalar: ");
    if (!connectionUsable() || !prepareStatements()) {
        return KXSharedPtr<DBValue>();
    }
    KXSharedPtr<DBValue> result;
    for (sqlite3_stmt *statement : myStatements) {
        int rc;
        do {
            rc = sqlite3_step(statement);
        } while (rc == SQLITE_OK);
        if (rc == SQLITE_ROW) {
            // Read before the reset, which ends the row. Without the reset the unfinished
            // statement would keep its read of the database open.
            result = SQLiteDataReader::fetchValue(statement, 0);
            resetStatements();
            return result;
        }
        if (rc != SQLITE_DONE) {
            dumpImplementationError();
            finalizeStatements();
            return KXSharedPtr<DBValue>();
        }
    }
    resetStatements();
    return result;
}

KXSharedPtr<DBDataReader> SQLiteCommand::executeReader() {
    trace("executeReader: ");
    if (!connectionUsable() || !prepareStatements()) {
        return KXSharedPtr<DBDataReader>();
    }
    // No row is read yet: the reader's next() makes the first step. The reader refers to this
    // command, so it must be closed before the command goes.
    myLocked = true;
    return KXSharedPtr<DBDataReader>(new SQLiteDataReader(*this));
}

void SQLiteCommand::dumpError(const std::string &message) const {
    std::fprintf(stderr, "SQLITE ERROR: %s\n", message.c_str());
    std::fprintf(stderr, "SQLITE ERROR: in command \"%s\"\n",
                 sqliteCommandShownText(commandText(), 129, 126).c_str());
    std::fflush(stderr);
}

void SQLiteCommand::dumpImplementationError() const {
    // SQLite keeps only the state of its latest call on the handle, so callers report a failure
    // before they finalize anything.
    mySQLite.dumpError();
    std::fprintf(stderr, "SQLITE IMPLEMENTATION ERROR: in command \"%s\"\n",
                 sqliteCommandShownText(commandText(), 114, 111).c_str());
    std::fflush(stderr);
}
