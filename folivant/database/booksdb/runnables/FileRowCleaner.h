#ifndef FILEROWCLEANER_H
#define FILEROWCLEANER_H

#include "DBCommand.h"

class DBConnection;

// What a Files row leaves behind in the attached databases when it goes:
// the reading state of its book (recent list, position stack, stack index,
// book list) and its network address. The schema's triggers cannot reach
// across attached files, so every deletion of a Files row runs this first.
class FileRowCleaner {
public:
    explicit FileRowCleaner(DBConnection &connection);
    bool clean(int fileId);

private:
    KXSharedPtr<DBCommand> myCommand;
};

#endif // FILEROWCLEANER_H
