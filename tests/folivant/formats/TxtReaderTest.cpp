#include <gtest/gtest.h>

#include <string>

#include "FormatsTestSupport.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "ReadingPassState.h"
#include "TxtReader.h"

namespace {

// Records the handler calls: "[piece]" for text, "|" for a line end.
class RecordingReader : public TxtReader {
public:
    explicit RecordingReader(const std::string &encoding) : TxtReader(encoding) {}
    std::string log;

protected:
    void startDocumentHandler() override { log += "<"; }
    void endDocumentHandler() override { log += ">"; }
    bool characterDataHandler(std::string &text) override {
        log += "[" + text + "]";
        return true;
    }
    bool newLineHandler() override {
        log += "|";
        return true;
    }
};

std::string readAll(FormatsScope &scope, const std::string &bytes,
                    const std::string &encoding = "UTF-8") {
    resetReadingState();
    KXSharedPtr<KXInputStream> stream = KXFile(scope.writeFile("t.txt", bytes)).openInputStream();
    RecordingReader reader(encoding);
    reader.readDocument(*stream);
    EXPECT_EQ(BookPartlyRead, 0);
    EXPECT_EQ(BookLoadingState, 0);
    return reader.log;
}

TEST(TxtReaderTest, SplitsLines) {
    FormatsScope scope;
    struct Case {
        std::string bytes;
        std::string want;
    };
    const Case cases[] = {
        {"a\r\nb", "<[a\n]|[b]>"},
        {"a\rb", "<[a\r]|[b]>"},
        {"a\n\nb\n", "<[a\n]|[\n]|[b\n]|>"},
        {"x\fy\vz\tw", "<[x y z\tw]>"},
        {"", "<>"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(readAll(scope, c.bytes), c.want);
    }
}

TEST(TxtReaderTest, CarriageReturnAndLineFeedAcrossBlocksAreOneLineEnd) {
    FormatsScope scope;
    const std::string head(TxtReader::BlockSize - 1, 'a');
    const std::string log = readAll(scope, head + "\r\nb");
    EXPECT_EQ(log, "<[" + head + "\r]|[b]>");
}

TEST(TxtReaderTest, CharacterCutByTheBlockEndStaysWhole) {
    FormatsScope scope;
    // "é" in UTF-8 straddles the first block boundary.
    const std::string head(TxtReader::BlockSize - 1, 'a');
    const std::string log = readAll(scope, head + "\xC3\xA9z\n");
    std::string joined;
    for (char c : log) {
        if (c != '[' && c != ']') {
            joined += c;
        }
    }
    EXPECT_EQ(joined, "<" + head + "\xC3\xA9z\n|>");
}

TEST(TxtReaderTest, TruncatedCharacterAtTheEndIsReplaced) {
    FormatsScope scope;
    const std::string log = readAll(scope, "ab\xE2\x82", "UTF-8");
    EXPECT_NE(log.find("ab"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 1), ">");
}

TEST(TxtReaderTest, MissingStreamChangesNothing) {
    FormatsScope scope;
    resetReadingState();
    BookReadBlocks = 7;
    KXSharedPtr<KXInputStream> stream = KXFile("/nonexistent/x.txt").openInputStream();
    if (!stream.isNull()) {
        RecordingReader reader("UTF-8");
        reader.readDocument(*stream);
        EXPECT_EQ(reader.log, "");
    }
    EXPECT_EQ(BookReadBlocks, 7);
}

} // namespace
