#ifndef FAVOURITEFILE_H
#define FAVOURITEFILE_H

#include "NineRowListScreen.h"

// The favourites: every file the reader added from the shelves, the file
// browser, the picture and music lists and the recent books, nine a page,
// newest first. A row opens its file by kind (picture view, store package,
// music player, else the reading window); in the delete mode (4, from the
// pop-up menu) rows are marked and key 10 removes them from the list.
// Status 10.
class FavouriteFile : public NineRowListScreen {
    Q_OBJECT

public:
    static constexpr int Status = 10;

    explicit FavouriteFile(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FavouriteFile() override;

    // The frame's menu actions on the screen in FavouriteFileWidget.
    static void selectForDelete();
    static void gotoPageOfWidget(int page);

    // The kind a favourite opens as, by the ending of its name.
    enum class Kind { Picture, Package, Music, Book };
    static Kind kindOf(const QString &fileName);

protected:
    int readEntryCount() override;
    void readEntry(FileInfoRecord &record, int n) override;
    void openEntry(int row) override;
    QString selectionKey() const override;
    void carryOutSelection() override;
    void runMenu() override;
    bool releasesKey16() const override { return false; }

private:
    void DeleteMarkedFiles();
};

#endif // FAVOURITEFILE_H
