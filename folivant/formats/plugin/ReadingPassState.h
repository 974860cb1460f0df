#ifndef READINGPASSSTATE_H
#define READINGPASSSTATE_H

#include <cstddef>
#include <cstdint>

#include "EinkGlobals.h"

// The device-wide state of reading a book in passes, shared by the readers
// that read in passes and the reading window that starts them.

// 0: the next pass is a first pass; 1: the last pass stopped early.
extern int BookPartlyRead;
// 2048-byte blocks consumed by the passes so far.
extern int BookReadBlocks;
// 0 no pass runs, 1 a pass runs, 2 a stop is asked.
extern int BookLoadingState;
// Parts of the open book in all (spine documents of an ePub), counted by
// its first pass.
extern int BookPartTotal;
// 1 when decoding the open book must not go on (a pass of 600 seconds or
// more); the reading window clears it.
extern unsigned char BookReadAborted;
// 1 asks the readers to stop loading the current book: the CHM plug-in
// sets it when a load passes its time limit, the HTML tokenizer reads no
// further while it is set, and the reading window clears it and gives the
// book up.
extern int StopLoadingFlag;
// 1 when a package file could not be opened while a book was described;
// the shelf's information reader clears it before and reads it after.
extern unsigned char BookInfoReadError;
// Paragraph of the saved reading position; a first pass turns 0 into 60.
extern int SavedParagraphIndex;
// Non-zero while book records are made only for listing.
extern int ShelfInfoMode;
// 100 while the reading application loads the stored state of a page-image
// document (which also sets ShelfInfoMode to 100), else 0: the HTML
// description is not read and the ePub language fallback is not taken.
// A shelf asking for a book's description leaves it 0.
extern int DocStateLoadingFlag;
extern unsigned char Sd_Data_Io_Error;

// Where the next pass resumes: the byte after the last line end that
// closed a paragraph, and whether a line feed there still belongs to a
// carriage return before it. Passes stop only at such a place, so a
// paragraph or a character is never cut between two passes.
extern std::size_t BookResumeOffset;
extern bool BookResumeSkipsLineFeed;

// What a pass asks of the device between blocks. Empty: nothing happens,
// and the card-detect state reads 0.
struct ReadingPassHooks {
    void (*processEvents)() = nullptr;
    // Between the blocks of a first pass, which reads on to the page the
    // book opens at (megabytes in, for a book opened again far into it):
    // the keys pressed meanwhile are taken and answered, to be acted on
    // once that page is up; nothing is drawn before it.
    void (*takeInput)() = nullptr;
    int (*cardDetectState)() = nullptr;
    // The device's user-interface language index (0 to 11). Empty: -1, no
    // language.
    int (*interfaceLanguageIndex)() = nullptr;
    // Seconds of a steady clock, which the time limits of a load read.
    // Empty: the system's steady clock.
    long long (*steadySeconds)() = nullptr;

    static ReadingPassHooks &installed();
};

// The seconds the time limits of a load count, from the installed clock.
long long readingPassSeconds();

#endif // READINGPASSSTATE_H
