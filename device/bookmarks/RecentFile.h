#ifndef RECENTFILE_H
#define RECENTFILE_H

#include "NineRowListScreen.h"

// The recent books: the books last opened, newest first, nine a page (the
// list holds at most sixteen). A row reopens its book; in the delete mode
// (4) marked books leave the list at key 10, in the favourites mode (7)
// they are added to the favourites once. Key 16 acts as the top row.
// Status 9.
class RecentFile : public NineRowListScreen {
    Q_OBJECT

public:
    static constexpr int Status = 9;

    explicit RecentFile(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RecentFile() override;

    // The frame's menu actions on the screen in RecentFileWidget.
    static void selectForDelete();
    static void selectForFavourite();
    static void gotoPageOfWidget(int page);

protected:
    int readEntryCount() override;
    void readEntry(FileInfoRecord &record, int n) override;
    void openEntry(int row) override;
    QString selectionKey() const override;
    void carryOutSelection() override;
    void runMenu() override;

private:
    void removeMarkedRecords();
    void addMarkedToFavourites();
};

#endif // RECENTFILE_H
