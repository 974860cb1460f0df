#ifndef DEVICEREADINGSETTINGS_H
#define DEVICEREADINGSETTINGS_H

#include <cstdint>
#include <string>

// The reading settings of the book being read, shared by the reading
// engine, the reading application and the reading window. The fields with
// a Files column are loaded from the file's row when a book opens.
struct DeviceReadingSettingsValues {
    std::int32_t fontIndex = 0;
    std::int32_t pageCount = 1;
    std::string fontName;
    std::int32_t italic = 0;
    std::int32_t bold = 0;
    std::int32_t autoHyphenation = 0;
    std::int32_t leftMargin = 0;
    std::int32_t zoomIndex = 0;
    // Engine books: line spacing in percent; kit documents: 1 reflows.
    std::int32_t perPageSize = 0;
};

extern DeviceReadingSettingsValues DeviceReadingSettings;

// Set by the ePub description reader when it could not read a book's
// metadata; the shelf-information reader clears it before a request.
extern unsigned char DescriptionReadFailed;
// 1 once getBookForFile has stored a freshly made record.
extern std::int32_t BookRecordStored;

// What the book-record functions read of the reading window, which the
// engine cannot name; the window installs them. Empty: a reflowable book
// of the engine, not opened at a bookmark, and no window open.
struct ReadingWindowHooks {
    // 0 an engine book, 1 a DjVu document, 2 a kit document (PDF, ePub).
    int (*openEbookType)() = nullptr;
    bool (*openAtBookmark)() = nullptr;
    // The open window's current page; null while no window is open.
    int *(*currentPage)() = nullptr;

    static ReadingWindowHooks &installed();
    static int ebookType();
    static bool atBookmark();
    static int *page();
};

#endif // DEVICEREADINGSETTINGS_H
