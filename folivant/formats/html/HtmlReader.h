#ifndef HTMLREADER_H
#define HTMLREADER_H

#include <cstddef>
#include <string>

#include "EncodedTextReader.h"
#include "HtmlTag.h"

class KXInputStream;

// The forgiving HTML tokenizer every HTML-based reader stands on: it reads
// a stream in chunks and hands text, tags and decoded character references
// to the handlers. It never rejects input: what it cannot read is skipped
// or passed on as text.
//
// An incremental reader (the book readers of the open book) takes part in
// reading a book in passes: a first pass ends soon after the saved reading
// position, a later one goes on where it ended. A pass ends only right
// after a tag where the subclass allows it, so a later pass never starts
// inside a tag, a reference, a character or an element whose text is
// being dropped.
class HtmlReader : public EncodedTextReader {
public:
    static const std::size_t ChunkSize = 2048;

    explicit HtmlReader(const std::string &encoding);
    ~HtmlReader() override;

    void readDocument(KXInputStream &stream);

    void setIncremental(bool incremental) { myIncremental = incremental; }
    bool isIncremental() const { return myIncremental; }

protected:
    virtual void startDocumentHandler() = 0;
    // Runs when the pass reaches the end of the stream or ends early at a
    // place the subclass allowed; not when a handler said false.
    virtual void endDocumentHandler() = 0;
    // False ends the pass.
    virtual bool tagHandler(const HtmlTag &tag) = 0;
    // convert: raw bytes in the document's encoding; else already UTF-8.
    virtual bool characterDataHandler(const char *text, std::size_t length, bool convert) = 0;
    // Whether a pass that has read enough may end right after the tag just
    // handed over.
    virtual bool canEndPassHere() const { return true; }
    // True when nothing more read would be kept (the book's model is
    // full): the reading ends there, as at the end of the stream.
    virtual bool readsNoFurther() const { return false; }

    // True while a pass goes on where an earlier pass of the book ended.
    bool isContinuingPass() const { return myContinuingPass; }

private:
    // From WAIT_END_OF_TAG to SKIP_TAG, the states whose bytes the reader
    // passes over in runs.
    enum ReaderState {
        TEXT,
        TAG_START,
        TAG_NAME,
        WAIT_END_OF_TAG,
        ATTRIBUTE_NAME,
        ATTRIBUTE_VALUE,
        SKIP_TAG,
        COMMENT,
        ENTITY_IN_TEXT,
        ENTITY_IN_ATTRIBUTE,
    };

    // What a pass carries from byte to byte and chunk to chunk.
    struct Pass {
        ReaderState state = TEXT;
        int entityKind = 0;
        int quoteCount = 0;
        char comment[2] = {0, 0};
        int commentBytes = 0;
        std::string name;
        std::string value;
        std::string reference;
        HtmlTag tag;
        bool handlerStopped = false;
    };

    // Each returns false when a handler ended the pass.
    // name: the bytes between "<" and c.
    bool takeTagName(Pass &pass, char c, const char *name, std::size_t length);
    bool reportTag(Pass &pass, char c);
    void takeAttributeName(Pass &pass, const char *segment, std::size_t length);
    // plainAscii: the segment is known to be plain ASCII (1 to 127).
    void endAttributeValue(Pass &pass, const char *segment, std::size_t length,
                           bool plainAscii = false);
    void convertRaw(Pass &pass);
    // Where a quoted value that starts at start ends: the byte after its
    // closing quote, when the value can be read at once, with plainAscii
    // telling whether it is plain ASCII (1 to 127); else 0.
    static std::size_t quotedValueEnd(const Pass &pass, const unsigned char *stops,
                                      const char *bytes, std::size_t start, std::size_t n,
                                      bool &plainAscii);
    void decodeReference(Pass &pass, bool inText);

    bool myIncremental = false;
    bool myContinuingPass = false;
};

#endif // HTMLREADER_H
