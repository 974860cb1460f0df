#include "BookmarkGlobals.h"

#include "RecordPaths.h"

int tmpSystemStatus = 0;
QString bookMarkDescriptionBmkName;
QString bookMarkDescriptionBmkDir;
int bookMarkDescriptionItemId = 0;
int bookMarkDescriptionEnterFrom = 1;
QString bookMarkDescriptionBookPath;
int bookMarkDescriptionOpenPosition = 0;

QString bookmarkDatabaseForStatus(int status) {
    switch (status) {
    case 1:
        return RecordPaths::categoryDatabase(QStringLiteral("books.db"));
    case 6:
        return RecordPaths::categoryDatabase(QStringLiteral("newspaper.db"));
    case 29:
        return RecordPaths::categoryDatabase(QStringLiteral("finance.db"));
    case 30:
        return RecordPaths::categoryDatabase(QStringLiteral("life.db"));
    default:
        return QString();
    }
}
