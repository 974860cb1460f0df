#ifndef RTFRESUMESTATE_H
#define RTFRESUMESTATE_H

#include <cstddef>
#include <deque>
#include <string>

#include "RtfGroupState.h"
#include "RtfParagraphNumbering.h"

// Everything the tokenizer holds between two bytes, kept when a reading
// pass stops so that the next pass goes on exactly where it stopped: a
// keyword, a parameter, a hexadecimal escape or a binary run cut by the
// seam is completed, and the group that was open keeps its formatting.
struct RtfResumeState {
    // The document the state belongs to; a pass over another one starts
    // afresh.
    std::string filePath;
    // The file offset of the next byte to read.
    std::size_t offset = 0;
    // The pass stopped where a paragraph break was due, which the next one
    // makes.
    bool atParagraphBreak = false;

    RtfGroupState groupState;
    std::deque<RtfGroupState> groupStack;
    int tokenizerState = 0;
    std::string keyword;
    std::string parameter;
    std::string hexDigits;
    int binaryBytesLeft = 0;
    bool skipBinaryRun = false;
    bool starPending = false;
    // File offset of the first picture data byte, -1 while none is pending.
    long long pictureStart = -1;
    std::string pictureMimeType;
    int unicodeFallbackLeft = 0;
    unsigned highSurrogate = 0;
    RtfParagraphNumbering numbering;
};

#endif // RTFRESUMESTATE_H
