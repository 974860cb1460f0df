/*
 * Feeds whole, damaged and cut packages to StorePackageReader and checks the decoded members, the
 * messages and the memory held. Most tests go through one helper that drives the reader in its
 * required order: readMagic, then readHeader, then readBlocks, repeated with a rising member
 * number until the archive ends or something is refused. The helper can supply the same bytes from
 * memory, a file or a pipe and records the outcome in a plain struct, so two walks can be compared
 * with ==. Other tests call the reader's steps or its static helpers directly, where a single
 * result matters.
 */
#include "StorePackageReader.h"
#include "StorePackageTestData.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QTemporaryFile>

#include "StorePackageWriter.h"

#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The outcome of one walk. Names and data are copied out of the reader, so the result outlives it.
struct StorePackageReaderWalk {
    // Pairs of member name and decoded data. A member whose blocks fail is still added, with
    // whatever bytes arrived before the failure.
    QList<QPair<QByteArray, QByteArray>> members;
    // True only when readMagic reports the end of the archive. A refused magic, header or block
    // leaves it false.
    bool complete = false;
    // The reader's last message. It can be set on a complete walk too, when damaged bytes follow
    // the last member.
    std::string message;
    // Taken from the reader after the last step. The expected tables show it set for a cut
    // package, for example, but not for a checksum error.
    bool fatal = false;
    // The most the reader held at once, for a package read from a file.
    size_t held = 0;

    // The held size is left out on purpose: the walks compared come from different sources, and
    // only what was decoded and reported has to agree.
    bool operator==(const StorePackageReaderWalk &other) const {
        return members == other.members && complete == other.complete && message == other.message &&
               fatal == other.fatal;
    }
};

// Where the walk takes its bytes from; memory is the default and serves as the reference for the
// other two.
enum class StorePackageReaderSource { Memory, File, Pipe };

// Decodes every member the way the unpacker's index pass walks them, from
// memory, from a file (as storepack and the unpacker read), or from a pipe
// (a file that cannot seek: a named pipe given to storepack).
StorePackageReaderWalk
storePackageReaderWalk(const QByteArray &archive,
                       StorePackageReaderSource source = StorePackageReaderSource::Memory) {
    StorePackageReaderWalk walk;
    QTemporaryFile file;
    // Index 0 is the read end and index 1 the write end. Both are used only for a pipe.
    int pipeEnds[2] = {-1, -1};
    std::thread feeder;
    // Declared after the file, so it is destroyed first and the reader never outlives the
    // descriptor it was given.
    std::unique_ptr<StorePackageReader> made;
    if (source == StorePackageReaderSource::File) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has a
        // result to return.
        EXPECT_TRUE(file.open());
        file.write(archive);
        // Qt buffers writes while the reader works on the raw descriptor, so without the flush it
        // could miss the last bytes.
        file.flush();
        // The descriptor stands at the file's end after the write: the
        // reader reads from the offset it is given, not from there.
        made = std::make_unique<StorePackageReader>(file.handle());
    } else if (source == StorePackageReaderSource::Pipe) {
        EXPECT_EQ(::pipe(pipeEnds), 0);
        // A pipe holds only a limited amount, so writing a large package from this thread would
        // block with nobody reading. The feeder may capture by reference because it is joined
        // before the function returns.
        feeder = std::thread([&archive, &pipeEnds]() {
            const char *at = archive.constData();
            size_t left = size_t(archive.size());
            while (left > 0) {
                // write() may accept fewer bytes than offered, so the loop moves on by the count
                // returned. When all is sent the write end is closed, which the reader then sees
                // as end of file.
                const ssize_t written = ::write(pipeEnds[1], at, left);
                if (written <= 0) {
                    break;
                }
                at += written;
                left -= size_t(written);
            }
            ::close(pipeEnds[1]);
        });
        made = std::make_unique<StorePackageReader>(pipeEnds[0]);
    } else {
        made = std::make_unique<StorePackageReader>(archive.constData(), size_t(archive.size()));
    }
    StorePackageReader &reader = *made;
    // The member number matters to the reader: bytes that are not a magic are refused at 0, but
    // simply end the archive at 1 or later.
    for (int k = 0;; ++k) {
        const StorePackageReader::Magic magic = reader.readMagic(k);
        // Stored before the result is looked at, so that a message given along with a normal end
        // is kept.
        walk.message = reader.message();
        if (magic != StorePackageReader::Magic::Member) {
            walk.complete = magic == StorePackageReader::Magic::End;
            break;
        }
        StorePackageHeader header;
        if (!reader.readHeader(k, header)) {
            walk.message = reader.message();
            break;
        }
        QByteArray data;
        const auto blocks = reader.readBlocks(
            header, true, [&data, &walk, &reader](const unsigned char *bytes, size_t length) {
                data.append(reinterpret_cast<const char *>(bytes), int(length));
                // Sampled each time decoded bytes are handed over, while the reader still has the
                // block in use; the largest sample is kept.
                walk.held = std::max(walk.held, reader.heldBytes());
                return true;
            });
        // Done before the block result is checked, so the partial data of a failing member takes
        // part in comparisons between sources.
        walk.members.append({QByteArray::fromStdString(header.name), data});
        if (blocks != StorePackageReader::Blocks::Done) {
            walk.message = reader.message();
            break;
        }
    }
    walk.fatal = reader.fatal();
    if (feeder.joinable()) {
        // Whatever the reader left unread is drained, so that the feeder
        // ends.
        char rest[4096];
        while (::read(pipeEnds[0], rest, sizeof rest) > 0) {
        }
        // The read end must stay open until the feeder has finished: writing to a pipe without a
        // reader raises SIGPIPE, which by default ends the process.
        feeder.join();
        ::close(pipeEnds[0]);
    }
    return walk;
}

} // namespace

// Three packages read from the test data cover the decoding paths together: several members in one
// archive, checked data, and filtered data. Each result is compared byte for byte with the
// expected content.
TEST(StorePackageReaderTest, DecodesLzopPackagesMemberByMember) {
    namespace D = StorePackageTestData;
    const QByteArray home = D::read("home.json");
    // An empty expected text would mean that the test data could not be read, so the test stops
    // before comparing with it.
    ASSERT_FALSE(home.isEmpty());
    // Concatenated members (plain; --crc32 -9 over three blocks; -F with
    // filter 3 and -1, stored blocks), -CC and filter 1.
    const StorePackageReaderWalk package = storePackageReaderWalk(D::read("package.vqk"));
    ASSERT_TRUE(package.complete) << package.message;
    // Must be an ASSERT, as the lines below index the list.
    ASSERT_EQ(package.members.size(), 3);
    EXPECT_EQ(package.members[0].first, "vq_book/home.json");
    EXPECT_EQ(package.members[0].second, home);
    EXPECT_EQ(package.members[1].first, "vq_book/quillocover.bmp");
    EXPECT_EQ(package.members[1].second, D::cover());
    EXPECT_EQ(package.members[2].first, "vq_book/pic.png");
    EXPECT_EQ(package.members[2].second, D::picture());

    const StorePackageReaderWalk checked = storePackageReaderWalk(D::read("checked.lzo"));
    ASSERT_TRUE(checked.complete);
    ASSERT_EQ(checked.members.size(), 1);
    EXPECT_EQ(checked.members[0].second, home);

    const StorePackageReaderWalk filtered = storePackageReaderWalk(D::read("filter1.lzo"));
    ASSERT_TRUE(filtered.complete);
    ASSERT_EQ(filtered.members.size(), 1);
    EXPECT_EQ(filtered.members[0].second, D::cover());
}

// Every row is nine bytes long with the magic changed in one way, and the code picks the expected
// text through headerMessage(). Code 0 marks the sound magic.
TEST(StorePackageReaderTest, DiagnosesDamagedMagics) {
    struct Case {
        const char *bytes;
        int code;
    };
    const Case cases[] = {
        {"\x89LZO\x00\x0d\x0a\x1a\x0a", 0},  {"\x09LZO\x00\x0d\x0a\x1a\x0a", 9},
        {"\x89LZX\x00\x0d\x0a\x1a\x0a", 1},  {"\x89LZO\x01\x0d\x0a\x1a\x0a", 1},
        {"\x89LZO\x00\x0a\x0a\x1a\x0a", 7},  {"\x89LZO\x00\x0a\x1a\x0a\x00", 4},
        {"\x89LZO\x00\x0d\x0a\x0a\x00", 10}, {"\x89LZO\x00\x0d\x0a\x1a\x0d", 8},
        {"\x89LZO\x00\x0d\x0d\x0a\x1a", 8},  {"\x89LZO\x00\x0d\x0d\x1a\x0a", 6},
        {"\x89LZO\x00\x0d\x1a\x0a\x00", 5},  {"\x89LZO\x00\x00\x00\x00\x00", 12},
    };
    for (const Case &c : cases) {
        // The length is passed because the rows contain null bytes, where a string function would
        // stop after the fourth character.
        StorePackageReader reader(c.bytes, 9);
        const StorePackageReader::Magic magic = reader.readMagic(0);
        if (c.code == 0) {
            EXPECT_EQ(magic, StorePackageReader::Magic::Member);
            continue;
        }
        EXPECT_EQ(magic, StorePackageReader::Magic::Refused) << c.code;
        EXPECT_EQ(reader.message(), StorePackageReader::headerMessage(c.code)) << c.code;
        // After a member the same bytes end the archive: silently for a
        // non-lzop tail, with the message otherwise.
        StorePackageReader later(c.bytes, 9);
        EXPECT_EQ(later.readMagic(1), StorePackageReader::Magic::End);
        // Only code 1 is silent. The row ending in 0a 0a 00, for example, has code 10 and must
        // leave a message although the archive ends normally.
        EXPECT_EQ(later.message().empty(), c.code == 1) << c.code;
    }
    // No bytes at all are refused for the first member just like foreign bytes, with the "not a
    // lzop file" text.
    StorePackageReader empty(nullptr, 0);
    EXPECT_EQ(empty.readMagic(0), StorePackageReader::Magic::Refused);
    EXPECT_EQ(empty.message(), "not a lzop file");
}

// Leading, doubled and trailing slashes are dropped, while a "." or ".." part rejects the whole
// name. Rejection shows as an empty result: the name is not shortened to its harmless parts.
TEST(StorePackageReaderTest, NormalisesStoredNames) {
    const struct {
        const char *stored;
        const char *name;
    } cases[] = {
        {"vq_book/home.json", "vq_book/home.json"},
        {"/vq_book//home.json", "vq_book/home.json"},
        {"///a///b/", "a/b"},
        {"vq_book/../etc/passwd", ""},
        {"./home.json", ""},
        {"..", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StorePackageReader::normaliseName(c.stored), c.name) << c.stored;
    }
    EXPECT_TRUE(StorePackageReader::normaliseName(std::string(256, 'a')).empty());
    EXPECT_EQ(StorePackageReader::normaliseName(std::string(255, 'a')).size(), 255u);
    // The raw name has 257 characters, yet 255 remain once the slashes are gone, so the limit
    // applies to the normalised name.
    EXPECT_EQ(StorePackageReader::normaliseName("/" + std::string(255, 'a') + "/").size(), 255u);
}

// With filter n, each byte from position n on has the already restored byte n places earlier added
// to it, modulo 256. The first n bytes stay as they are.
TEST(StorePackageReaderTest, UndoesFiltersBlockByBlock) {
    unsigned char four[] = {1, 2, 3, 4};
    // Length and filter are equal, so no byte has one four places before it, and the block stays
    // unchanged.
    StorePackageReader::undoFilter(four, 4, 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(four), 4), QByteArray("\x01\x02\x03\x04"));
    unsigned char five[] = {1, 2, 3, 4, 5};
    // Just the fifth byte has a predecessor: 5 + 1 gives 6.
    StorePackageReader::undoFilter(five, 5, 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(five), 5), QByteArray("\x01\x02\x03\x04\x06"));
    unsigned char sum[] = {1, 1, 1, 0xff};
    // Sums build on restored values: 1, then 1 + 1 = 2, then 1 + 2 = 3, and 0xff + 3 = 0x102, of
    // which the low byte 0x02 is kept.
    StorePackageReader::undoFilter(sum, 4, 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(sum), 4), QByteArray("\x01\x02\x03\x02"));
}

TEST(StorePackageReaderTest, ReadsOldAndStoredMembers) {
    namespace D = StorePackageTestData;
    // Version 0x0930: no version-needed, level or time-high fields; the
    // level is the method's default. A stored block under flags 3 has no
    // compressed Adler-32.
    D::Header old;
    old.version = 0x0930;
    old.method = 2;
    old.flags = 0x03000003;
    const QByteArray text("hello, store");
    const QByteArray archive = D::member(old, D::storedBlock(text));
    StorePackageReader reader(archive.constData(), size_t(archive.size()));
    ASSERT_EQ(reader.readMagic(0), StorePackageReader::Magic::Member);
    StorePackageHeader header;
    ASSERT_TRUE(reader.readHeader(0, header)) << reader.message();
    // Neither value is stored in so old a header, so both come from the reader: level 1 for method
    // 2, and 0x0900 as the version needed.
    EXPECT_EQ(header.level, 1);
    EXPECT_EQ(header.versionNeeded, 0x0900);
    QByteArray data;
    EXPECT_EQ(reader.readBlocks(header, true,
                                [&data](const unsigned char *b, size_t n) {
                                    data.append(reinterpret_cast<const char *>(b), int(n));
                                    return true;
                                }),
              StorePackageReader::Blocks::Done);
    EXPECT_EQ(data, text);
    // The reader has used up the archive exactly. After a member it has to stand where the next
    // magic would begin, or a following member would be misread.
    EXPECT_EQ(reader.position(), size_t(archive.size()));
}

// Each row damages one thing in an otherwise valid package. The exact message and the fatal flag
// are both checked, as two rows can share a message or differ only in how serious they are.
TEST(StorePackageReaderTest, RefusesDamagedMembersWithLzopsMessages) {
    namespace D = StorePackageTestData;
    const QByteArray text("page text");
    // Takes a plain function pointer, so the lambdas passed in cannot capture anything; they
    // change the default header in place. The block after it is sound, which leaves the header as
    // the only cause of a refusal.
    auto withHeader = [&](void (*change)(D::Header &)) {
        D::Header h;
        change(h);
        return D::member(h, D::storedBlock(text));
    };
    // Writes the decoded size, the stored size, one more word and 64 filler bytes, without making
    // them agree. The refusals below thus depend on the sizes, or on the filler not being a valid
    // compressed stream.
    auto block = [](uint32_t dst, uint32_t src) {
        QByteArray b;
        D::put32(b, dst);
        D::put32(b, src);
        D::put32(b, 1);
        b += QByteArray(64, 'x');
        return b;
    };
    QByteArray badData = D::member(D::Header(), D::storedBlock(text));
    // Lands inside the block's data, near its end, so the sizes stay right and only the checksum
    // can notice.
    badData[badData.size() - 6] = 'X';
    D::Header filtered;
    // The flag has to be set along with the value, as the header carries a filter only when this
    // bit is present.
    filtered.flags |= 0x800;
    filtered.filter = 17;
    const QByteArray full = D::read("package.vqk");
    QByteArray flipped = full;
    // Changes the byte at offset 300, past the first header and so in block data; the length of
    // the package is unchanged.
    flipped[300] = char(flipped[300] ^ 0x55);

    // Block sizes are judged in steps: 0xFFFFFFFF is the split marker, 0x4000001 (one over 64 MiB)
    // is corrupt, and 0x40001 (one over 256 KiB) is well formed but too large for this reader,
    // which is fatal. A stored size above the decoded one, such as 11 for 10, is corrupt as well.
    const struct {
        const char *label;
        QByteArray archive;
        const char *message;
        bool fatal;
    } cases[] = {
        {"header checksum", withHeader([](D::Header &h) { h.breakChecksum = true; }),
         "header corrupted (checksum error)", false},
        {"old version", withHeader([](D::Header &h) { h.version = 0x0800; }), "header corrupted",
         false},
        {"method 0", withHeader([](D::Header &h) { h.method = 0; }),
         "unknown compression method -- get a newer version of lzop", false},
        {"level 10", withHeader([](D::Header &h) { h.level = 10; }),
         "unknown compression level -- get a newer version of lzop", false},
        {"reserved flag", withHeader([](D::Header &h) { h.flags |= 0x4000; }),
         "unknown header flags -- get a newer version of lzop", false},
        {"compressed sum alone", withHeader([](D::Header &h) { h.flags = 0x200; }),
         "unknown header flags -- get a newer version of lzop", false},
        {"multipart unnamed", withHeader([](D::Header &h) {
             h.flags |= 0x400;
             h.name = "a/../b";
         }),
         "multipart archive, but no filename stored (use option `-o')", false},
        {"data checksum", badData, "Checksum error", false},
        {"split marker", D::member(D::Header(), block(0xFFFFFFFFu, 1)),
         "this file is a split lzop file", false},
        {"huge block", D::member(D::Header(), block(0x4000001, 2)), "lzop file corrupted", false},
        {"longer source", D::member(D::Header(), block(10, 11)), "lzop file corrupted", false},
        {"block over 256 KiB", D::member(D::Header(), block(0x40001, 0x40001)),
         "block size too small -- recompile lzop", true},
        {"filter 17", D::member(filtered, D::storedBlock(text)), "Invalid filter", true},
        {"cut package", full.left(full.size() / 2), "unexpected end of file", true},
        {"flipped byte", flipped, "Checksum error", false},
        {"bad stream", D::member(D::Header(), block(64, 5)), "Compressed data violation", false},
    };
    for (const auto &c : cases) {
        const StorePackageReaderWalk walk = storePackageReaderWalk(c.archive);
        EXPECT_FALSE(walk.complete) << c.label;
        EXPECT_EQ(walk.message, c.message) << c.label;
        EXPECT_EQ(walk.fatal, c.fatal) << c.label;
    }
}

// An extra field is a length, that many bytes and a checksum. The reader must check it and step
// over it, so that the block after it is found in the right place.
TEST(StorePackageReaderTest, SkipsACheckedExtraField) {
    namespace D = StorePackageTestData;
    D::Header header;
    header.flags |= 0x40;
    QByteArray extra;
    D::put32(extra, 3);
    extra += "xyz";
    QByteArray sound = extra;
    // The sum covers the length word as well as the three bytes, because extra already holds both
    // here.
    D::put32(sound, D::adler(extra));
    QByteArray broken = extra;
    // Flipping one bit of the sum leaves the field itself intact, so the refusal can come only
    // from the comparison.
    D::put32(broken, D::adler(extra) ^ 1);
    const QByteArray start = D::magic() + header.bytes();
    QByteArray end = D::storedBlock("text");
    // A decoded size of zero ends the member's block list.
    D::put32(end, 0);
    const StorePackageReaderWalk walk = storePackageReaderWalk(start + sound + end);
    ASSERT_TRUE(walk.complete) << walk.message;
    ASSERT_EQ(walk.members.size(), 1);
    EXPECT_EQ(walk.members[0].second, "text");
    const StorePackageReaderWalk bad = storePackageReaderWalk(start + broken + end);
    EXPECT_FALSE(bad.complete);
    EXPECT_EQ(bad.message, StorePackageReader::headerMessage(3));
}

// Once a member has been read, nothing that follows can make the walk fail at the next magic.
// Foreign bytes end it silently, and a damaged magic ends it with a message.
TEST(StorePackageReaderTest, EndsAtTrailingBytesAfterTheLastMember) {
    namespace D = StorePackageTestData;
    const QByteArray one = D::member(D::Header(), D::storedBlock("abc"));
    const StorePackageReaderWalk garbage = storePackageReaderWalk(one + "trailing garbage");
    EXPECT_TRUE(garbage.complete);
    EXPECT_TRUE(garbage.message.empty());
    // These are the bytes with code 10 in the magic test. The length 9 is given because they
    // contain nulls.
    const StorePackageReaderWalk damaged =
        storePackageReaderWalk(one + QByteArray("\x89LZO\x00\x0d\x0a\x0a\x00", 9));
    EXPECT_TRUE(damaged.complete);
    EXPECT_EQ(damaged.message, "header corrupted (DOS EOF conversion ?)");
    EXPECT_EQ(damaged.members.size(), 1);
}

// A package read from a file or a pipe walks as the same package held in
// memory: whole, cut anywhere, with an extra field, and over many blocks
// (the window then moves on many times).
TEST(StorePackageReaderTest, ReadsFromAFileAsFromMemory) {
    namespace D = StorePackageTestData;
    QByteArray large;
    // Longer than three full blocks, so at least four are needed, the last one only partly filled.
    // The changing numbers keep the text from being one short repeated pattern.
    for (int i = 0; large.size() < 3 * int(StorePackageReader::MaxBlockSize) + 123; ++i) {
        large += QByteArray::number(i * 7919) + (i % 9 == 0 ? "\n" : " ");
    }
    StorePackageWriter::Options options;
    options.crc32 = true;
    options.filter = 2;
    // Two packages written one after the other form one archive with two members, so the file
    // reader must also find the second magic after many blocks.
    const QByteArray writer = StorePackageTestData::written("vq_book/large.txt", large, options) +
                              StorePackageTestData::written("vq_book/two.txt", "two", {});
    D::Header extraHeader;
    extraHeader.flags |= 0x40;
    QByteArray extra;
    D::put32(extra, 3);
    extra += "xyz";
    D::put32(extra, D::adler(extra));
    QByteArray extraPackage = D::magic() + extraHeader.bytes() + extra + D::storedBlock("text");
    D::put32(extraPackage, 0);

    const QList<QByteArray> packages = {D::read("package.vqk"), D::read("checked.lzo"),
                                        D::read("filter1.lzo"), writer, extraPackage};
    for (const QByteArray &package : packages) {
        ASSERT_FALSE(package.isEmpty());
        // The whole package has to walk in full first; otherwise the comparisons below could agree
        // on a shared failure.
        ASSERT_TRUE(storePackageReaderWalk(package).complete);
        // Every few places in the first header, then a dozen over the rest.
        QList<int> cuts;
        // The first cut is 0, so an empty file is compared as well. The steps of five fall in
        // different header fields.
        for (int cut = 0; cut < 64 && cut < package.size(); cut += 5) {
            cuts << cut;
        }
        for (int k = 1; k < 12; ++k) {
            // Widened to 64 bits before multiplying by up to 11, so a large package cannot
            // overflow int.
            cuts << int(qint64(package.size()) * k / 12);
        }
        // The uncut package is also one of the cases.
        cuts << package.size();
        for (int cut : cuts) {
            const QByteArray cutPackage = package.left(cut);
            EXPECT_TRUE(storePackageReaderWalk(cutPackage, StorePackageReaderSource::File) ==
                        storePackageReaderWalk(cutPackage))
                << "cut at " << cut << " of " << package.size();
        }
        EXPECT_TRUE(storePackageReaderWalk(package, StorePackageReaderSource::Pipe) ==
                    storePackageReaderWalk(package))
            << package.size();
    }
    // Equality alone shows only that the sources agree, so the file walk is also checked against
    // the original data.
    const StorePackageReaderWalk streamed =
        storePackageReaderWalk(writer, StorePackageReaderSource::File);
    ASSERT_TRUE(streamed.complete);
    ASSERT_EQ(streamed.members.size(), 2);
    EXPECT_EQ(streamed.members[0].second, large);
    EXPECT_EQ(streamed.members[1].second, "two");
}

// A package read from a file is held a block at a time: a package of a
// dozen stored blocks (noise does not shrink) costs the reader no more
// than one of a few.
TEST(StorePackageReaderTest, HoldsAboutABlockOfAPackageOfAnySize) {
    QByteArray noise;
    uint32_t state = 12345;
    while (noise.size() < 12 * int(StorePackageReader::MaxBlockSize)) {
        // A simple generator with a fixed seed, so the noise is the same on each run. The unsigned
        // product wraps modulo 2^32, which is well defined, and the top byte is taken because the
        // low bits of such a generator repeat quickly.
        state = state * 1103515245u + 12345u;
        noise += char(state >> 24);
    }
    // Run with and without a filter, as undoing one must not make the reader keep more of the
    // package.
    for (uint32_t filter : {0u, 3u}) {
        StorePackageWriter::Options options;
        options.filter = filter;
        const QByteArray package =
            StorePackageTestData::written("vq_book/noise.bin", noise, options);
        // A package larger than its content shows that the noise was not compressed, so the file
        // really is about twelve blocks long.
        ASSERT_GT(package.size(), noise.size());
        const StorePackageReaderWalk walk =
            storePackageReaderWalk(package, StorePackageReaderSource::File);
        ASSERT_TRUE(walk.complete) << walk.message;
        ASSERT_EQ(walk.members.size(), 1);
        EXPECT_EQ(walk.members[0].second, noise);
        // Three blocks are a quarter of the twelve in the noise, so a reader that loaded the whole
        // package would exceed the limit clearly.
        EXPECT_LE(walk.held, 3 * size_t(StorePackageReader::MaxBlockSize)) << filter;
    }
}
