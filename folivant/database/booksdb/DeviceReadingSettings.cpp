/*
 * Holds the shared reading state and answers questions about the reading window through
 * installable function pointers. Each query checks its pointer first, so before a window installs
 * them the answers are 0, false and null.
 */
#include "DeviceReadingSettings.h"

DeviceReadingSettingsValues DeviceReadingSettings;
unsigned char DescriptionReadFailed = 0;
std::int32_t BookRecordStored = 0;

ReadingWindowHooks &ReadingWindowHooks::installed() {
    static ReadingWindowHooks hooks;
    return hooks;
}

int ReadingWindowHooks::ebookType() {
    return installed().openEbookType == nullptr ? 0 : installed().openEbookType();
}

bool ReadingWindowHooks::atBookmark() {
    return installed().openAtBookmark != nullptr && installed().openAtBookmark();
}

int *ReadingWindowHooks::page() {
    return installed().currentPage == nullptr ? nullptr : installed().currentPage();
}
