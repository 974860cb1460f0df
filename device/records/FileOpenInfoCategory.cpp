/*
 * Sets up the seven category records with both counts at zero, the index sections first, and
 * clears the first-start flag.
 */
#include "FileOpenInfoCategory.h"

FileOpenInfoCategory fileOpenInfoCategories[FileOpenInfoCategoryCount] = {
    {QStringLiteral("VQ Book Store:"), 0, 0}, {QStringLiteral("Books:"), 0, 0},
    {QStringLiteral("Music:"), 0, 0},         {QStringLiteral("Pictures:"), 0, 0},
    {QStringLiteral("Booksmarks:"), 0, 0},    {QStringLiteral("Favorites:"), 0, 0},
    {QStringLiteral("Recent:"), 0, 0},
};

unsigned char FirstStartFlag = 0;
