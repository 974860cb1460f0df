/*
 * Supplies the SQL for the Files table and turns result rows back into Files objects. sqlText maps
 * a code to its statement text, and readRows must be given the same code, since only the code
 * tells it which columns the prepared statement yields. Codes 256 and 257 insert, 258 lists, and
 * 259 to 261 look up ids or names.
 */
#include "Files.h"

#include <QDebug>
#include <QString>

DBStatement Files::insertStatement() const {
    return DBStatement{
        "INSERT INTO Files (name,parent_id,size,page,perpagesize,zoomindex,fontname) values "
        "(?,?,?,?,?,?,?);",
        DBValues{DBValue(name), DBValue(parent_id), DBValue(size), DBValue(page),
                 DBValue(perpagesize), DBValue(zoomindex), DBValue(fontname)}};
}

// Any other code returns 0 before the statement is stepped. For these four each row becomes a new
// object with only the selected fields set: after 259 or 260 a row has its file_id, while oid is
// still -1 and name is empty.
int Files::readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const {
    if (code != 258 && code != 259 && code != 260 && code != 261) {
        return 0;
    }
    int count = 0;
    while (stepRow(statement)) {
        boost::shared_ptr<Files> row(new Files);
        if (code == 258) {
            row->oid = columnInt(statement, 0);
            row->name = columnText(statement, 1);
            row->path = columnText(statement, 2);
            row->type = columnInt(statement, 3);
            row->size = columnInt(statement, 4);
            row->isRead = columnInt(statement, 5);
            row->isFavorite = columnInt(statement, 6);
            row->isDownload = columnInt(statement, 7);
        } else if (code == 259) {
            row->file_id = columnInt(statement, 0);
        } else if (code == 260) {
            row->file_id = columnInt(statement, 0);
        } else if (code == 261) {
            row->name = columnText(statement, 0);
            row->parent_id = columnInt(statement, 1);
        }
        results.push_back(row);
        ++count;
    }
    return count;
}

const char *Files::sqlText(int code) const {
    switch (code) {
    case 256:
        return "INSERT INTO Files (name,fontname) values (?,' ');";
    case 257:
        return "INSERT INTO Files (name,parent_id,fontname) values (?,?,' ');";
    case 258:
        return "SELECT oid,name, path, type, size,isRead,isFavorite,isDownload FROM Files;";
    // A row without a parent needs its own look-up, because in SQL a comparison with NULL is never
    // true and 260 could not find it whatever value was bound.
    case 259:
        return "SELECT file_id FROM Files where name = ? AND parent_id IS NULL;";
    case 260:
        return "SELECT file_id FROM Files where name = ? AND parent_id = ?;";
    case 261:
        return "SELECT name ,parent_id from Files where file_id = ?;";
    default:
        return nullptr;
    }
}

std::string Files::describeRow() const {
    return QString::asprintf("Files :[oid = %d , name = \"%s\", path = \"%s\", type = %d, size = "
                             "%d,isRead = %d,isFavorite = %d,isDownload = %d ] \n",
                             oid, name.c_str(), path.c_str(), type, size, isRead, isFavorite,
                             isDownload)
        .toStdString();
}
