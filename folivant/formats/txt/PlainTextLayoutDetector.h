#ifndef PLAINTEXTLAYOUTDETECTOR_H
#define PLAINTEXTLAYOUTDETECTOR_H

class KXInputStream;
class PlainTextFormatOptions;

// Guesses a plain-text file's layout from line statistics of its start.
class PlainTextLayoutDetector {
public:
    static const int BlockSize = 4096;
    static const int MaxBlocks = 17;

    // Stores all five options unless the stream cannot be opened.
    void detect(KXInputStream &stream, PlainTextFormatOptions &options) const;
};

#endif // PLAINTEXTLAYOUTDETECTOR_H
