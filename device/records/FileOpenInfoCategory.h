#ifndef FILEOPENINFOCATEGORY_H
#define FILEOPENINFOCATEGORY_H

#include <QString>

// One record of the category table: a section header of the file index (or
// of the home screen's two further items) with its counts.
struct FileOpenInfoCategory {
    QString name;
    int count = 0;
    int newCount = 0; // entries never opened (marker "0")
};

// The category table, set up before start-up: "VQ Book Store:", "Books:",
// "Music:", "Pictures:", "Booksmarks:", "Favorites:", "Recent:". The first
// five are the sections of the file index.
constexpr int FileOpenInfoCategoryCount = 7;
constexpr int FileOpenInfoSectionCount = 5;
constexpr int BookmarksCategoryIndex = 4;
extern FileOpenInfoCategory fileOpenInfoCategories[FileOpenInfoCategoryCount];

// Set while the device's first initialisation is pending ("SYSTEMINIT" read
// "1"); the start-up sets and clears it.
extern unsigned char FirstStartFlag;

#endif // FILEOPENINFOCATEGORY_H
