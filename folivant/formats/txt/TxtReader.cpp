#include "TxtReader.h"

#include <vector>

#include "BookReader.h"
#include "KXEncodingConverter.h"
#include "KXInputStream.h"
#include "ReadingPassState.h"

namespace {

// A line longer than this is handed over in pieces rather than held.
const std::size_t MaxPendingLine = 65536;

int cardDetectState() {
    const ReadingPassHooks &hooks = ReadingPassHooks::installed();
    return hooks.cardDetectState != nullptr ? hooks.cardDetectState() : 0;
}

} // namespace

TxtReader::TxtReader(const std::string &encoding) : EncodedTextReader(encoding) {}

TxtReader::~TxtReader() = default;

void TxtReader::readDocument(KXInputStream &stream) {
    if (!stream.open()) {
        return;
    }
    const bool firstPass = BookPartlyRead == 0;
    myStopPending = false;
    startDocumentHandler();

    std::vector<char> buffer(BlockSize);
    std::string out;
    std::string pendingLine;
    std::size_t position = 0;
    bool skipLineFeed = false;
    if (firstPass) {
        BookReadBlocks = 0;
        BookResumeOffset = 0;
        BookResumeSkipsLineFeed = false;
    } else {
        position = BookResumeOffset;
        skipLineFeed = BookResumeSkipsLineFeed;
        stream.seek(static_cast<int>(position), false);
    }

    BookLoadingState = 1;
    const int cardBefore = cardDetectState();
    bool stoppedEarly = false;
    bool atBoundary = false;
    for (;;) {
        const std::size_t n = stream.read(buffer.data(), buffer.size());
        char *bytes = buffer.data();
        std::size_t start = 0;
        std::size_t i = 0;
        // A carriage return that ended the block before and this line feed
        // are one line break.
        if (skipLineFeed && n > 0) {
            if (bytes[0] == '\n') {
                start = i = 1;
            }
            skipLineFeed = false;
        }
        for (; i < n; ++i) {
            const char c = bytes[i];
            if (c == '\n' || c == '\r') {
                bool skipNext = false;
                if (c == '\r') {
                    if (i + 1 < n) {
                        if (bytes[i + 1] == '\n') {
                            bytes[i] = '\n';
                            skipNext = true;
                        }
                    } else {
                        skipLineFeed = true;
                    }
                }
                out.clear();
                if (!pendingLine.empty()) {
                    converter->convert(out, pendingLine.data(),
                                       pendingLine.data() + pendingLine.size());
                    pendingLine.clear();
                }
                converter->convert(out, bytes + start, bytes + i + 1);
                characterDataHandler(out);
                if (skipNext) {
                    ++i;
                }
                start = i + 1;
                atBoundary = newLineHandler();
                if (myStopPending && atBoundary) {
                    stoppedEarly = start < n || n == buffer.size();
                    break;
                }
            } else if (c == 11 || c == 12 || c == 32) {
                bytes[i] = ' ';
            }
        }
        if (stoppedEarly) {
            ++BookReadBlocks;
            BookResumeOffset = position + start;
            BookResumeSkipsLineFeed = skipLineFeed;
            break;
        }
        if (start < n) {
            // The line goes on in the next block: it is handed over whole,
            // so where the blocks fall changes nothing.
            pendingLine.append(bytes + start, n - start);
            atBoundary = false;
        }
        if (pendingLine.size() > MaxPendingLine) {
            out.clear();
            converter->convert(out, pendingLine.data(), pendingLine.data() + pendingLine.size());
            pendingLine.clear();
            characterDataHandler(out);
        }
        ++BookReadBlocks;
        position += n;
        if (n < buffer.size()) {
            out.clear();
            converter->convert(out, pendingLine.data(), pendingLine.data() + pendingLine.size());
            pendingLine.clear();
            converter->flush(out);
            if (!out.empty()) {
                characterDataHandler(out);
            }
            break;
        }

        if (!myStopPending) {
            if (!firstPass) {
                if (ReadingPassHooks::installed().processEvents != nullptr) {
                    ReadingPassHooks::installed().processEvents();
                }
                myStopPending = BookLoadingState == 2;
            } else {
                if (SavedParagraphIndex == 0) {
                    SavedParagraphIndex = 60;
                }
                myStopPending = SavedParagraphIndex + 10 < ClosedParagraphCount;
            }
        }
        if (cardDetectState() != cardBefore) {
            // The card went away or came: give up where the block ends.
            TimerNeedFresh = 0;
            Sd_Data_Io_Error = 1;
            stoppedEarly = true;
            BookResumeOffset = position - pendingLine.size();
            BookResumeSkipsLineFeed = skipLineFeed;
            break;
        }
        if (myStopPending && atBoundary) {
            stoppedEarly = true;
            BookResumeOffset = position;
            BookResumeSkipsLineFeed = skipLineFeed;
            break;
        }
    }

    BookLoadingState = 0;
    endDocumentHandler();
    BookPartlyRead = stoppedEarly ? 1 : 0;
    stream.close();
}
