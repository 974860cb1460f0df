// kxtool dump: opens a book through the format plug-in registry, as the
// reading application does, and prints what the engine made of it.
//
//     kxtool dump [--meta] [--text] [--encoding ENCODING] FILE
//
// --meta prints "format:", "title:", one "author:" line per author,
// "language:", "encoding:", "series:" and "series-index:" (empty ones
// left out). --text prints the main text, one paragraph a line: its text
// entries joined, the line ends inside it turned into spaces and those at
// its end dropped. Each paragraph is written once the next one is made,
// while the book is read, so a book that fails part way through has the
// text read before the failure on standard output. --encoding reads the
// text in ENCODING whatever the description found, as a reader does who
// picks the encoding by hand. The model is built with the row size the
// device gives the file, and a book past the engine's bound is dumped up to
// it, with a line on standard error that names the bound (status 0).

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "BookModel.h"
#include "BookRecord.h"
#include "FormatPlugin.h"
#include "KXBookModelHooks.h"
#include "KXEntryBytes.h"
#include "KXFile.h"
#include "KXRowAllocator.h"
#include "KXStatisticsXMLReader.h"
#include "KXTextEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KxBookRecord.h"
#include "KxCommand.h"
#include "ReadingRowSize.h"

namespace {

// The plug-in's class name without the length prefix of a mangled name
// ("9TxtPlugin") and without "Plugin".
std::string formatName(const FormatPlugin &plugin) {
    std::string name = typeid(plugin).name();
    std::size_t start = 0;
    while (start < name.size() && name[start] >= '0' && name[start] <= '9') {
        ++start;
    }
    name.erase(0, start);
    const std::string suffix = "Plugin";
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.erase(name.size() - suffix.size());
    }
    return name;
}

// The text is gathered in pieces this large and written a piece a call:
// a write a paragraph cost more than the text it carried, and a buffer for
// the whole book would cost its pages.
const std::size_t DumpPiece = 64 * 1024;

// The bytes of the piece being gathered. Not a string: a book's text comes
// in a hundred thousand short records, and a string's append is a call and
// a check of its room for each; here the room is made once a paragraph.
class DumpBuffer {
public:
    std::size_t size() const { return mySize; }
    char *data() { return myBytes.get(); }
    // Room for n more bytes at end(), kept until the next call.
    void reserveMore(std::size_t n) {
        if (myCapacity - mySize >= n) {
            return;
        }
        std::size_t capacity = myCapacity == 0 ? DumpPiece + DumpPiece / 4 : 2 * myCapacity;
        while (capacity - mySize < n) {
            capacity *= 2;
        }
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (mySize != 0) {
            std::memcpy(bytes.get(), myBytes.get(), mySize);
        }
        myBytes = std::move(bytes);
        myCapacity = capacity;
    }
    char *end() { return myBytes.get() + mySize; }
    void append(const void *bytes, std::size_t n) {
        reserveMore(n);
        if (n <= 8) {
            // The blank between two block tags, a verse number: a few
            // bytes copied here cost less than the call.
            const auto *from = static_cast<const char *>(bytes);
            char *const to = end();
            for (std::size_t i = 0; i < n; ++i) {
                to[i] = from[i];
            }
        } else {
            std::memcpy(end(), bytes, n);
        }
        mySize += n;
    }
    void push(char c) {
        reserveMore(1);
        myBytes[mySize++] = c;
    }
    void resize(std::size_t size) { mySize = size; }
    void clear() { mySize = 0; }

private:
    std::unique_ptr<char[]> myBytes;
    std::size_t mySize = 0;
    std::size_t myCapacity = 0;
};

// The text records of a paragraph appended to out, through the iterator,
// which knows every kind of record.
void appendParagraphRecords(const KXTextParagraph &paragraph, DumpBuffer &out) {
    // Text records read in place: a decoded entry object a record would
    // cost more than the text it holds.
    for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
        if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
            const KXTextEntry piece(it.current() + 1);
            out.append(piece.data(), piece.byteLength());
        }
    }
}

// The same for a paragraph of text and kind records alone, as most are,
// walked here without the iterator; false, with nothing appended, for one
// that holds another record.
bool appendTextAndKinds(const KXTextParagraph &paragraph, DumpBuffer &out) {
    const std::size_t start = out.size();
    const std::uint32_t count = paragraph.entryCount();
    const unsigned char *record = count != 0 ? paragraph.firstEntry() : nullptr;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (*record == KXTextParagraphEntry::TEXT_ENTRY) {
            const std::uint32_t length = KXEntryBytes::readUInt32(record + 1);
            out.append(record + 5, length);
            record += 5 + length;
        } else if (*record == KXTextParagraphEntry::CONTROL_ENTRY) {
            record += 2;
        } else {
            out.resize(start);
            return false;
        }
        if (i + 1 < count && *record == 0) {
            record = KXRowAllocator::nextRow(record);
        }
    }
    return true;
}

// Appends the paragraph's text to out as one line with its "\n".
void appendParagraphLine(const KXTextParagraph &paragraph, DumpBuffer &out) {
    const std::size_t start = out.size();
    if (!appendTextAndKinds(paragraph, out)) {
        appendParagraphRecords(paragraph, out);
    }
    std::size_t end = out.size();
    char *const text = out.data();
    while (end > start && (text[end - 1] == '\n' || text[end - 1] == '\r')) {
        --end;
    }
    // Line ends inside a paragraph are rare: found by memchr, not looked
    // for byte by byte. A "\r" is looked for in the whole piece when it
    // is written, as the paragraphs' own ends are all "\n".
    char *const last = text + end;
    if (end - start <= 8) {
        for (char *at = text + start; at != last; ++at) {
            if (*at == '\n') {
                *at = ' ';
            }
        }
    } else {
        for (char *at = text + start;
             (at = static_cast<char *>(
                  std::memchr(at, '\n', static_cast<std::size_t>(last - at)))) != nullptr;) {
            *at = ' ';
        }
    }
    out.resize(end);
    out.push('\n');
}

bool writeDumpPiece(DumpBuffer &out) {
    if (out.size() == 0) {
        return true;
    }
    char *const first = out.data();
    char *const last = first + out.size();
    for (char *at = first;
         (at = static_cast<char *>(std::memchr(at, '\r', static_cast<std::size_t>(last - at)))) !=
         nullptr;) {
        *at = ' ';
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    out.clear();
    return written;
}

// Writes the main text while the book is read, a paragraph as soon as the
// next one is made, and lets the model free the paragraphs written a
// piece at a time: a book's text, its paragraph objects and their list
// never lie in memory whole. What is written is what the whole model
// holds once read, as nothing changes a paragraph after the next is made.
class DumpWriter : public KXTextModel::ParagraphListener {
public:
    void paragraphFinished(KXTextModel &model, int index) override { take(model, index + 1); }

    // Writes the paragraphs from the last one written up to end.
    void take(KXTextModel &model, int end) {
        for (; myTaken < end; ++myTaken) {
            appendParagraphLine(*model.paragraph(myTaken), myOut);
        }
        if (myOut.size() >= DumpPiece) {
            // After a failed write the text is still taken, unwritten, and
            // the failure told at the end.
            myFailed = !writeDumpPiece(myOut) || myFailed;
            model.releaseFinishedParagraphs();
        }
    }

    bool finish(KXTextModel &model) {
        take(model, model.paragraphCount());
        myFailed = !writeDumpPiece(myOut) || myFailed;
        return !myFailed && std::fflush(stdout) == 0;
    }

private:
    DumpBuffer myOut;
    int myTaken = 0;
    bool myFailed = false;
};

int printText(const BookRecord &record) {
    // The model's rows are as large as the reading window makes them for
    // this file: what the engine keeps of a long book, and where it cuts
    // it, is what the device keeps.
    static int rowSize = 0;
    rowSize = readingModelRowSize(static_cast<long long>(KXFile(record.filePath()).size()));
    KXBookModelHooks::installed().mainModelRowSize = &rowSize;
    BookModel model{KXSharedPtr<BookRecord>()};
    KXTextModel &text = *model.bookTextModel();
    DumpWriter writer;
    text.setParagraphListener(&writer);
    // A book that fails part way has what was written of its text before
    // the message; one smaller than a piece has none.
    const bool read = kxReadBook(record, model);
    text.setParagraphListener(nullptr);
    if (!read) {
        return 1;
    }
    if (!writer.finish(text)) {
        return kxFail("cannot write the text");
    }
    kxReportCut(record, model);
    return 0;
}

int runDump(const std::vector<std::string> &args) {
    bool meta = false;
    bool text = false;
    std::string forcedEncoding;
    std::string path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--meta") {
            meta = true;
        } else if (args[i] == "--text") {
            text = true;
        } else if (args[i] == "--encoding" && i + 1 < args.size()) {
            forcedEncoding = args[++i];
        } else if (path.empty() && !args[i].empty() && args[i][0] != '-') {
            path = args[i];
        } else {
            return 2;
        }
    }
    if (path.empty()) {
        return 2;
    }

    kxInstallBookRecordHooks();
    KXSharedPtr<BookRecord> record;
    KXSharedPtr<FormatPlugin> plugin = kxDescribeBook(path, record);
    if (plugin.isNull()) {
        return 1;
    }
    // A dump describes one book: the language patterns its description
    // read are not wanted again, and the memory they hold is taken by the
    // book's text instead of lying beside it.
    KXStatisticsXMLReader::clearCache();
    if (!forcedEncoding.empty()) {
        record->setEncoding(forcedEncoding);
    }

    if (meta) {
        std::string lines = "format: " + formatName(*plugin) + "\n";
        if (!record->title().empty()) {
            lines += "title: " + record->title() + "\n";
        }
        for (const KXSharedPtr<AuthorRecord> &author : record->authors()) {
            lines += "author: " + author->displayName() + "\n";
        }
        if (!record->language().empty()) {
            lines += "language: " + record->language() + "\n";
        }
        if (!record->encoding().empty()) {
            lines += "encoding: " + record->encoding() + "\n";
        }
        if (!record->seriesTitle().empty()) {
            lines += "series: " + record->seriesTitle() + "\n";
            lines += "series-index: " + std::to_string(record->indexInSeries()) + "\n";
        }
        // A title or a name may hold a NUL byte (a Mobipocket header gives
        // its title by length): every byte is written, and a description
        // that cannot be written whole is a failure.
        if (std::fwrite(lines.data(), 1, lines.size(), stdout) != lines.size() ||
            std::fflush(stdout) != 0) {
            return kxFail("cannot write the description");
        }
    }
    return text ? printText(*record) : 0;
}

const KxCommand dump("dump", "[--meta] [--text] [--encoding ENCODING] FILE",
                     "a book as the reading application opens it", runDump);

} // namespace
