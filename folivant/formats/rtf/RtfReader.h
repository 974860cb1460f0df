#ifndef RTFREADER_H
#define RTFREADER_H

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "EncodedTextReader.h"
#include "KXSharedPtr.h"
#include "RtfGroupState.h"
#include "RtfParagraphNumbering.h"
#include "RtfResumeState.h"

class KXInputStream;
class RtfCommand;

enum RtfDestination {
    DEST_MAIN = 0,
    DEST_IGNORED = 1,
    DEST_INFO = 2,
    DEST_TITLE = 3,
    DEST_AUTHOR = 4,
    DEST_PICTURE = 5,
    DEST_STYLESHEET = 6,
    DEST_FOOTNOTE = 7,
    // A paragraph numbering group, and its text before and after the
    // number.
    DEST_NUMBERING = 8,
    DEST_NUMBER_BEFORE = 9,
    DEST_NUMBER_AFTER = 10,
    // The number a writer gives as text: shown as it stands.
    DEST_NUMBER_TEXT = 11,
};

enum RtfFontProperty {
    PROP_BOLD = 0,
    PROP_ITALIC = 1,
    PROP_UNDERLINE = 2,
};

// The tokenizer under every RTF reader: it splits the file into text,
// control words, hexadecimal escapes, binary runs and groups, keeps the
// formatting of every open group, runs the keywords through the keyword
// table and reports what it finds to the handlers. It converts nothing:
// document bytes reach handleText as they are in the file.
//
// A model pass reads the book in part and stops; the next pass goes on
// from the state it left (RtfResumeState). A pass that has read enough
// stops at the next paragraph break of the main text, so no paragraph is
// cut in two between passes.
class RtfReader : public EncodedTextReader {
public:
    enum TokenizerState {
        PLAIN_TEXT = 0,
        BINARY_DATA = 1,
        HEX_ESCAPE = 2,
        CONTROL_WORD = 3,
        CONTROL_PARAMETER = 4,
    };

    // A description pass reads no more than this.
    static constexpr std::size_t DescriptionPassSize = 65536;
    // Deeper nesting than this is no document but a damaged file: reading
    // it ends there.
    static constexpr std::size_t MaxGroupDepth = 65536;
    // Longer keywords and parameters are cut: no keyword is longer, and
    // ten digits already saturate a parameter.
    static constexpr std::size_t MaxKeywordLength = 64;
    static constexpr std::size_t MaxParameterLength = 16;
    static constexpr int MaxUnicodeFallbackCount = 255;

    explicit RtfReader(const std::string &encoding);
    ~RtfReader() override;

    virtual bool readDocument(const std::string &filePath);

    // data holds length bytes, valid during the call only. needsConversion:
    // document bytes in its code page; else UTF-8 of the keyword table.
    virtual void handleText(const char *data, std::size_t length, bool needsConversion) = 0;
    virtual void handlePicture(const std::string &mimeType, const std::string &filePath,
                               std::size_t dataOffset, std::size_t dataLength) = 0;
    virtual void handleCodePage(int codePage) = 0;
    virtual void handleDestinationChange(RtfDestination destination, bool entering) = 0;
    virtual void handleAlignmentChange() = 0;
    virtual void handleFontPropertyChange(RtfFontProperty property) = 0;
    virtual void handleParagraphBreak() = 0;
    // groupState.fontSize has just changed. Readers that show no sizes
    // leave it alone.
    virtual void handleFontSizeChange() {}

    // Reading ends after the current block.
    void stopReading();
    // Text of the current destination; dropped in an ignored group.
    void deliverText(const char *data, std::size_t length, bool needsConversion);
    void runKeyword(const std::string &keyword, std::optional<int> parameter);
    // What the paragraph keywords do: a pass that is due to stop stops here
    // in the main text instead of breaking the paragraph, and the next pass
    // starts with the new paragraph.
    void breakParagraph();
    // A Unicode character (a negative code counts from 65536); the
    // characters that stand in for it are skipped. Surrogate pairs are
    // joined.
    void deliverUnicode(int code);

    static void buildKeywordTable();
    static void registerKeyword(const std::string &keyword, RtfCommand *command);
    // Whether a model pass over this file now goes on from the state the
    // last one left.
    static bool continuesSavedPass(const std::string &filePath);
    // The formatting in force where the last model pass stopped.
    static const RtfGroupState &resumedGroupState();
    // Whether the last model pass stopped where a paragraph break was due.
    static bool resumesAtParagraphBreak();

    // Non-zero while the plug-in reads a book's description.
    static int rtfDescriptionPass;
    // The reading block; tests make it small to put the seams everywhere.
    static std::size_t blockSize;
    // How many blocks a pass that is due to stop waits for a paragraph
    // break before it stops where the block ends.
    static int stopWaitBlocks;

    // The state the keyword commands work on.
    RtfGroupState groupState;
    bool starPending = false;
    std::string pictureMimeType;
    RtfParagraphNumbering numbering;

protected:
    const std::string &documentPath() const { return filePath; }
    // Whether the current model pass continues an earlier one.
    bool isContinuationPass() const { return continuation; }

private:
    enum BlockResult { BLOCK_DONE, BLOCK_UNBALANCED, BLOCK_STOPPED };

    bool parse();
    BlockResult parseBlock(const char *begin, const char *end, std::size_t blockOffset,
                           std::size_t &stopOffset);
    bool openGroup();
    bool closeGroup(std::size_t braceOffset);
    bool fallbackSkipped();
    void saveState(std::size_t offset, bool atParagraphBreak) const;
    void restoreState();
    void resetState();

    static std::map<std::string, RtfCommand *> &keywordTable();
    static RtfResumeState &savedState();

    std::string filePath;
    KXSharedPtr<KXInputStream> stream;
    std::deque<RtfGroupState> groupStack;
    int stopRequested = 0;
    bool continuation = false;

    int tokenizerState = PLAIN_TEXT;
    std::string keyword;
    std::string parameter;
    std::string hexDigits;
    int binaryBytesLeft = 0;
    bool skipBinaryRun = false;
    long long pictureStart = -1;
    int unicodeFallbackLeft = 0;
    unsigned highSurrogate = 0;
    bool stopAtBreak = false;
    bool stoppedAtBreak = false;
    bool tooDeep = false;
};

#endif // RTFREADER_H
