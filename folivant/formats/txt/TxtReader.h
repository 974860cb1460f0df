#ifndef TXTREADER_H
#define TXTREADER_H

#include <string>

#include "EncodedTextReader.h"

class KXInputStream;

// Splits a plain text into lines, one reading pass at a time, and hands
// the handlers the UTF-8 pieces and the line ends.
class TxtReader : public EncodedTextReader {
public:
    static const int BlockSize = 2048;

    explicit TxtReader(const std::string &encoding);
    ~TxtReader() override;

    // One pass: the first reads from the start, a later one resumes where
    // the one before stopped.
    void readDocument(KXInputStream &stream);

protected:
    virtual void startDocumentHandler() = 0;
    virtual void endDocumentHandler() = 0;
    virtual bool characterDataHandler(std::string &text) = 0;
    // True when this line end closed a paragraph and no section title is
    // open: a pass may stop right after it.
    virtual bool newLineHandler() = 0;
    // True when nothing more read would be kept (the book's model is
    // full): the reading ends there, as at the end of the stream.
    virtual bool readsNoFurther() const { return false; }

    // True once the pass has read enough: the handler should close the
    // current paragraph at its next break without opening another.
    bool stopPending() const { return myStopPending; }

private:
    const std::string myEncoding;
    bool myStopPending = false;
};

#endif // TXTREADER_H
