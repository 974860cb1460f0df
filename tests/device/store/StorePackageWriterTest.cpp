/*
 * Round-trips members from the package writer through the package reader, then checks how large
 * they come out. Each option set is tried on four payloads, and the decode helper hands back both
 * the payload and the stored name. It reports a refusal or a failed block as marker text, so
 * either one shows up as a mismatch.
 */
#include "StorePackageWriter.h"
#include "StorePackageReader.h"
#include "StorePackageTestData.h"

#include <gtest/gtest.h>

namespace {

// The markers are not empty, because an empty array is the right answer for the empty payload. A
// refused member leaves name untouched.
QByteArray storePackageWriterTestDecode(const QByteArray &member, QByteArray *name) {
    StorePackageReader reader(member.constData(), size_t(member.size()));
    StorePackageHeader header;
    if (reader.readMagic(0) != StorePackageReader::Magic::Member || !reader.readHeader(0, header)) {
        return "<refused>";
    }
    QByteArray data;
    const auto blocks = reader.readBlocks(header, true, [&data](const unsigned char *b, size_t n) {
        data.append(reinterpret_cast<const char *>(b), int(n));
        return true;
    });
    *name = QByteArray::fromStdString(header.name);
    return blocks == StorePackageReader::Blocks::Done ? data : QByteArray("<failed>");
}

} // namespace

TEST(StorePackageWriterTest, MembersReadBackForEveryOptionSet) {
    const QByteArray compressible = StorePackageTestData::cover();
    const QByteArray noise = StorePackageTestData::picture();
    const struct {
        int level;
        uint32_t filter;
        bool crc;
    } cases[] = {{1, 0, false}, {3, 0, false}, {9, 0, false}, {5, 1, false},
                 {1, 16, true}, {7, 4, true},  {9, 0, true}};
    for (const auto &c : cases) {
        StorePackageWriter::Options options;
        options.level = c.level;
        options.filter = c.filter;
        options.crc32 = c.crc;
        for (const QByteArray &data : {compressible, noise, QByteArray(), QByteArray("x")}) {
            const QByteArray member = StorePackageTestData::written("vq_book/a.bin", data, options);
            ASSERT_FALSE(member.isEmpty()) << c.level;
            QByteArray name;
            EXPECT_EQ(storePackageWriterTestDecode(member, &name), data)
                << c.level << " " << c.filter << " " << c.crc << " " << data.size();
            EXPECT_EQ(name, "vq_book/a.bin");
        }
    }
    // Compressible data shrinks; noise is stored, not grown past its blocks.
    StorePackageWriter::Options options;
    // The cover's bytes repeat every 251, so its 600,000 bytes must come out below 150,000.
    EXPECT_LT(StorePackageTestData::written("a", compressible, options).size(),
              compressible.size() / 4);
    EXPECT_LT(StorePackageTestData::written("a", noise, options).size(), noise.size() + 100);
    // One past the 16 used in the cases: the writer answers with an empty array instead of a
    // member.
    options.filter = 17;
    EXPECT_TRUE(StorePackageTestData::written("a", noise, options).isEmpty());
}
