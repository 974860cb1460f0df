#ifndef RECENTBOOKSPOPUPDATA_H
#define RECENTBOOKSPOPUPDATA_H

#include "KXPopupData.h"

// The recent books as a pop-up list: "Author. Title" entries that open
// their book.
class RecentBooksPopupData : public KXPopupData {
public:
    int id() const override { return myId; }
    std::size_t count() const override;
    std::string text(std::size_t index) override;
    void run(std::size_t index) override;

private:
    const int myId = 0;
};

#endif // RECENTBOOKSPOPUPDATA_H
