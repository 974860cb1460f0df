#include "PPLBookReader.h"

#include <cstring>

#include "KXEncodingConverter.h"
#include "KXInputStream.h"
#include "KXTextParagraph.h"

namespace {

const std::size_t BlockSize = 2048;
const int SignatureSize = 5;

// Text kinds of the parts of a PPL text.
enum {
    DocumentKind = 0,
    OpeningBlockKind = 1,
    HeadingKind = 2,
    BodyLineKind = 4,
};

bool pplIsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

PPLBookReader::PPLBookReader(BookModel &model, const std::string &encoding)
    : EncodedTextReader(encoding), builder(model), readBuffer(new char[BlockSize + 1]) {}

PPLBookReader::~PPLBookReader() {
    delete[] readBuffer;
}

bool PPLBookReader::readDocument(KXInputStream &stream) {
    if (!stream.open()) {
        return false;
    }
    builder.useMainTextModel();
    builder.pushTextKind(DocumentKind);
    currentLine.clear();
    blankLineCount = 0;
    stream.seek(SignatureSize, false);

    std::size_t count;
    do {
        count = stream.read(readBuffer, BlockSize);
        readBuffer[count] = '\0';
        const char *position = readBuffer;
        const char *const blockEnd = readBuffer + count;
        while (position < blockEnd) {
            // A zero byte in the text ends the search as the end of the
            // block does; the lines after it are split all the same.
            const char *lineEnd =
                static_cast<const char *>(std::memchr(position, '\n', blockEnd - position));
            if (lineEnd == nullptr) {
                converter->convert(currentLine, position, blockEnd);
                break;
            }
            if (lineEnd > position) {
                converter->convert(currentLine, position, lineEnd);
            }
            finishLine();
            position = lineEnd + 1;
        }
    } while (count == BlockSize);
    converter->flush(currentLine);
    finishLine();
    stream.close();
    return true;
}

void PPLBookReader::finishLine() {
    if (currentLine.empty()) {
        return;
    }
    if (isBlankLine()) {
        ++blankLineCount;
        if (blankLineCount > 1) {
            builder.openParagraph(KXTextParagraph::EMPTY_LINE_PARAGRAPH);
            builder.closeParagraph();
        }
    } else if (blankLineCount < 2) {
        addLineParagraph(OpeningBlockKind);
    } else if (currentLine[0] == '\t') {
        builder.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        builder.appendText(currentLine);
        builder.closeParagraph();
    } else if (currentLine.size() > 1 && currentLine[0] == '*' && currentLine[1] == ' ') {
        currentLine.erase(0, 2);
        builder.insertEndOfSectionParagraph();
        builder.openContentsEntry(-1);
        builder.appendContentsText(currentLine, 0);
        builder.closeContentsEntry();
        addLineParagraph(HeadingKind);
    } else if (currentLine.compare(0, 4, "<* >") == 0) {
        // A marker line of the source: not part of the text.
    } else {
        addLineParagraph(BodyLineKind);
    }
    currentLine.clear();
}

void PPLBookReader::addLineParagraph(int kind) {
    builder.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    builder.appendControl(kind, true);
    builder.appendText(currentLine);
    builder.closeParagraph();
}

bool PPLBookReader::isBlankLine() const {
    for (char c : currentLine) {
        if (!pplIsWhiteSpace(c)) {
            return false;
        }
    }
    return true;
}
