#ifndef FILES_H
#define FILES_H

#include <string>

#include "BaseDBObject.h"

// A file or folder row (table Files): a folder is a row without parent_id whose name is its
// absolute path; a file names its folder by parent_id.
class Files : public BaseDBObject {
public:
    DBStatement insertStatement() const override;
    int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const override;
    const char *sqlText(int code) const override;
    std::string describeRow() const;

    int oid = -1;
    int file_id = 0;
    int size = 0;
    int parent_id = 0;
    int page = 0;
    int perpagesize = 0;
    int zoomindex = 0;
    std::string fontname;
    int type = 2586;
    std::string name;
    std::string path;
    int isRead = 0;
    int isFavorite = 0;
    int isDownload = 0;
};

#endif // FILES_H
