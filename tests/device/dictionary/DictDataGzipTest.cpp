// Ranges of a dictzip file made by Debian's dictzip against the bytes that
// gzip -dc gives for the same file.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "DictData.h"

TEST(DictDataGzipTest, RangesEqualGzipOutput) {
    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    ASSERT_FALSE(gzip.isEmpty());
    const QString path = QStringLiteral(QUILLO_TEST_DATA "/dictionary/freedict/freedict.dict.dz");
    QProcess process;
    process.start(gzip, {QStringLiteral("-dc"), path});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QByteArray whole = process.readAllStandardOutput();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(24);
    // The dictzip field: chunk length and count after "RA", its length and
    // its version.
    ASSERT_EQ(head.mid(12, 2), QByteArray("RA"));
    const uint32_t chunk =
        static_cast<unsigned char>(head[18]) | static_cast<unsigned char>(head[19]) << 8;
    const uint32_t chunks =
        static_cast<unsigned char>(head[20]) | static_cast<unsigned char>(head[21]) << 8;
    ASSERT_GE(chunks, 2u);
    const uint32_t size = static_cast<uint32_t>(whole.size());
    struct Case {
        const char *what;
        uint32_t offset;
        uint32_t length;
    };
    const Case cases[] = {
        {"inside the first chunk", 100, 500},
        {"the first byte", 0, 1},
        {"up to the first chunk's end", chunk - 300, 300},
        {"the first chunk's last byte", chunk - 1, 1},
        {"the second chunk's first byte", chunk, 1},
        {"across a chunk end", chunk - 10, 20},
        {"a whole chunk and more", chunk - 1, chunk + 2 < size - chunk ? chunk + 2 : size - chunk},
        {"the last byte", size - 1, 1},
        {"up to the end", size - 1000, 1000},
        {"all of it", 0, size},
    };
    DictData data;
    ASSERT_TRUE(data.open(path.toStdString()));
    EXPECT_EQ(data.length(), static_cast<uint64_t>(size));
    for (const Case &c : cases) {
        std::string out;
        ASSERT_TRUE(data.read(c.offset, c.length, out)) << c.what;
        EXPECT_EQ(out, std::string(whole.constData() + c.offset, c.length)) << c.what;
    }
    // Past the end: refused, nothing delivered.
    std::string out = "kept";
    EXPECT_FALSE(data.read(size - 1, 2, out));
    EXPECT_FALSE(data.read(size, 1, out));
    EXPECT_EQ(out, "kept");
}

// The test dictionary's dictzip file has 64-byte chunks.
TEST(DictDataGzipTest, KeepsTheLastFiveChunks) {
    DictData data;
    ASSERT_TRUE(data.open(QUILLO_TEST_DATA "/dictionary/ec/hand.dict.dz"));
    ASSERT_GE(data.length(), 64u * 5 + 30); // six chunks
    struct Step {
        uint32_t chunk;
        uint64_t inflated; // chunks inflated so far
    };
    const Step steps[] = {
        {0, 1}, {0, 1}, {1, 2}, {2, 3},
        {3, 4}, {4, 5}, {0, 5}, // still cached, and now the most recent
        {5, 6},                 // replaces chunk 1, used longest ago
        {0, 6}, {2, 6}, {1, 7},
    };
    for (const Step &s : steps) {
        std::string out;
        ASSERT_TRUE(data.read(64 * s.chunk + 10, 20, out)) << s.chunk;
        EXPECT_EQ(data.inflatedChunks(), s.inflated) << s.chunk;
    }
    // A range ending at a chunk's end inflates nothing of the next.
    DictData fresh;
    ASSERT_TRUE(fresh.open(QUILLO_TEST_DATA "/dictionary/ec/hand.dict.dz"));
    std::string out;
    ASSERT_TRUE(fresh.read(32, 32, out));
    EXPECT_EQ(fresh.inflatedChunks(), 1u);
}

// A look-up of one record inflates its chunk only up to the record's end,
// and a later range further into the same chunk carries on from there
// (64-byte chunks, the last one 51 bytes).
TEST(DictDataGzipTest, InflatesOnlyUpToTheRangesEnd) {
    QFile plainFile(QStringLiteral(QUILLO_TEST_DATA "/dictionary/ec/hand.dict"));
    ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly));
    const std::string plain = plainFile.readAll().toStdString();
    DictData data;
    ASSERT_TRUE(data.open(QUILLO_TEST_DATA "/dictionary/ec/hand.dict.dz"));
    ASSERT_EQ(data.length(), 64u * 5 + 51);
    struct Step {
        const char *what;
        uint32_t offset;
        uint32_t size;
        uint64_t chunks; // inflations begun so far
        uint64_t bytes;  // bytes they gave
    };
    const Step steps[] = {
        {"a range inside the first chunk", 10, 20, 1, 30},
        {"further into it: carried on", 40, 10, 1, 50},
        {"inside what is inflated", 5, 5, 1, 50},
        {"across the chunk's end: it is finished", 60, 10, 2, 70},
        {"inside the second chunk's start", 66, 4, 2, 70},
        {"the third chunk", 130, 2, 3, 74},
        {"the second again: the stream has moved on", 75, 2, 4, 87},
        {"the whole last chunk", 320, 51, 5, 138},
        {"the first chunk, whole and cached", 0, 64, 5, 138},
    };
    for (const Step &s : steps) {
        std::string out;
        ASSERT_TRUE(data.read(s.offset, s.size, out)) << s.what;
        EXPECT_EQ(out, plain.substr(s.offset, s.size)) << s.what;
        EXPECT_EQ(data.inflatedChunks(), s.chunks) << s.what;
        EXPECT_EQ(data.inflatedBytes(), s.bytes) << s.what;
    }
}
