#include "ReadingPassState.h"

#include <chrono>

int BookPartlyRead = 0;
int BookReadBlocks = 0;
int BookLoadingState = 0;
int SavedParagraphIndex = 0;
int BookPartTotal = 0;
unsigned char BookReadAborted = 0;
int StopLoadingFlag = 0;
unsigned char BookInfoReadError = 0;
int ShelfInfoMode = 0;
int DocStateLoadingFlag = 0;
unsigned char Sd_Data_Io_Error = 0;
std::size_t BookResumeOffset = 0;
bool BookResumeSkipsLineFeed = false;

ReadingPassHooks &ReadingPassHooks::installed() {
    static ReadingPassHooks hooks;
    return hooks;
}

long long readingPassSeconds() {
    const ReadingPassHooks &hooks = ReadingPassHooks::installed();
    if (hooks.steadySeconds != nullptr) {
        return hooks.steadySeconds();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
