#ifndef RTFBOOKREADERSTATE_H
#define RTFBOOKREADERSTATE_H

#include <deque>
#include <string>
#include <vector>

// What the book reader carries from one reading pass of a book to the
// next, beside the tokenizer's own state: picture and footnote numbers go
// on counting, an open footnote stays open, and the text kinds in force
// are opened again.
struct RtfBookReaderState {
    struct FootnoteLevel {
        std::string footnoteId;
        bool reading = true;
        // The paragraph that holds the footnote's mark goes on after it.
        bool paragraphOpen = false;
        // The style entries of that paragraph above each of its kinds.
        std::vector<int> stylesAboveKind;
    };

    std::string filePath;
    int imageCount = 0;
    int footnoteCount = 1;
    std::string currentFootnoteId;
    bool reading = true;
    std::deque<FootnoteLevel> footnoteStack;
    std::vector<int> kindStack;
    // Whether the pass stopped inside a paragraph, which the next one
    // continues.
    bool paragraphOpen = true;
};

#endif // RTFBOOKREADERSTATE_H
