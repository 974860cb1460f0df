#ifndef SAVEBOOKRUNNABLE_H
#define SAVEBOOKRUNNABLE_H

#include "DBRunnable.h"
#include "KXSharedPtr.h"

class BookRecord;
class SaveAuthorsRunnable;
class SaveSeriesRunnable;
class SaveTableBookRunnable;
class SaveTagsRunnable;

// A whole book: its row, then authors, series and tags, stopping at the
// first that fails. The four savers belong to the facade.
class SaveBookRunnable : public DBRunnable {
public:
    SaveBookRunnable(SaveTableBookRunnable &table, SaveAuthorsRunnable &authors,
                     SaveSeriesRunnable &series, SaveTagsRunnable &tags);
    void setBook(const KXSharedPtr<BookRecord> &book);
    bool perform() override;

private:
    SaveTableBookRunnable *myTableBookRunnable;
    SaveAuthorsRunnable *myAuthorsRunnable;
    SaveSeriesRunnable *mySeriesRunnable;
    SaveTagsRunnable *myTagsRunnable;
};

#endif // SAVEBOOKRUNNABLE_H
