#include <gtest/gtest.h>

#include <unistd.h>

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Mp3Info.h"
#include "MusicTestRoot.h"

namespace {

struct Mp3InfoTestTags {
    std::string title, artist, album, year, comment;
    bool found = false;
};

std::string mp3InfoTestTrim(const QString &text) {
    return text.trimmed().toStdString();
}

// What `id3v2 -l` lists: the ID3v1 tag when there is one (it wins), else the
// ID3v2 frames. A comment with a description starts, as the player reads it,
// at the description's second byte (the player skips five bytes after the
// encoding byte, the language and an empty description's terminator).
Mp3InfoTestTags mp3InfoTestPeerTags(const std::string &file) {
    const QStringList lines =
        QString::fromLatin1(musicTestRunPeer("id3v2", {"-l", QString::fromStdString(file)}))
            .split('\n');
    Mp3InfoTestTags v1;
    Mp3InfoTestTags v2;
    for (const QString &line : lines) {
        if (line.startsWith("Title  : ")) {
            const int cut = line.indexOf("Artist:");
            v1.title = mp3InfoTestTrim(line.mid(9, cut - 9));
            v1.artist = mp3InfoTestTrim(line.mid(cut + 7));
            v1.found = true;
        } else if (line.startsWith("Album  : ")) {
            const int cut = line.indexOf("Year:");
            v1.album = mp3InfoTestTrim(line.mid(9, cut - 9));
            v1.year = mp3InfoTestTrim(line.mid(cut + 5, line.indexOf(',', cut) - cut - 5));
        } else if (line.startsWith("Comment: ")) {
            v1.comment = mp3InfoTestTrim(line.mid(9, line.indexOf("Track:") - 9));
        } else if (line.size() > 5 && line.indexOf(" (") >= 3 && line.indexOf(" (") <= 4) {
            const QString id = line.left(line.indexOf(" ("));
            const QString value = line.mid(line.indexOf("): ") + 3);
            v2.found = true;
            if (id == "TIT2" || id == "TT2") {
                v2.title = value.toStdString();
            } else if (id == "TPE1" || id == "TP1") {
                v2.artist = value.toStdString();
            } else if (id == "TALB" || id == "TAL") {
                v2.album = value.toStdString();
            } else if (id == "TYER" || id == "TYE") {
                v2.year = value.toStdString();
            } else if (id == "COMM" || id == "COM") {
                // "(description)[language]: text"
                const QString description = value.mid(1, value.indexOf(")[") - 1);
                const QString text = value.mid(value.indexOf("]: ") + 3);
                v2.comment =
                    description.isEmpty() ? text.toStdString() : description.mid(1).toStdString();
            }
        }
    }
    return v1.found ? v1 : v2;
}

void mp3InfoTestExpectTexts(const Mp3Info &info, const std::string &title,
                            const std::string &artist, const std::string &album,
                            const std::string &year, const std::string &comment) {
    EXPECT_EQ(title, info.title);
    EXPECT_EQ(artist, info.artist);
    EXPECT_EQ(album, info.album);
    EXPECT_EQ(year, info.year);
    EXPECT_EQ(comment, info.comment);
}

// Seconds by file name, from one run of mp3info over the files.
std::map<std::string, int> mp3InfoTestPeerSeconds(const std::vector<std::string> &files) {
    QStringList arguments{"-p", "%f %S\n"};
    for (const std::string &f : files) {
        arguments << QString::fromStdString(f);
    }
    std::map<std::string, int> seconds;
    for (const QString &line :
         QString::fromLatin1(musicTestRunPeer("mp3info", arguments)).split('\n')) {
        const int space = line.lastIndexOf(' ');
        if (space > 0) {
            seconds[line.left(space).toStdString()] = line.mid(space + 1).toInt();
        }
    }
    return seconds;
}

double mp3InfoTestProbeSeconds(const std::string &file) {
    return musicTestRunPeer("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of",
                                        "csv=p=0", QString::fromStdString(file)})
        .trimmed()
        .toDouble();
}

} // namespace

// Tags as id3v2 lists them; ID3v2.2 reads like ID3v2.3.
TEST(Mp3InfoTest, TagsEqualThePeersListing) {
    if (!musicTestHasPeer("id3v2")) {
        GTEST_SKIP() << "id3v2 is not installed (scripts/setup installs it)";
    }
    struct Case {
        const char *file;
        int tagVersion;
        int tagSubVersion;
    };
    const Case cases[] = {
        {"tag-v23.mp3", 3, 0},       {"tag-v23-description.mp3", 3, 0},
        {"tag-v22.mp3", 2, 0},       {"tag-v23-eyed3-latin1.mp3", 3, 0},
        {"tag-v1.mp3", 1, 1},        {"tag-v1-long-comment.mp3", 1, 0},
        {"tag-v1-and-v2.mp3", 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = musicTestFixture(c.file);
        const Mp3InfoTestTags expected = mp3InfoTestPeerTags(path);
        ASSERT_TRUE(expected.found);
        Mp3Info info{};
        EXPECT_EQ(1, getMp3Info(path.c_str(), info));
        mp3InfoTestExpectTexts(info, expected.title, expected.artist, expected.album, expected.year,
                               expected.comment);
        EXPECT_EQ(c.tagVersion, info.tagVersion);
        EXPECT_EQ(c.tagSubVersion, info.tagSubVersion);
    }
    Mp3Info v22{};
    Mp3Info v23{};
    getMp3Info(musicTestFixture("tag-v22.mp3").c_str(), v22);
    getMp3Info(musicTestFixture("tag-v23.mp3").c_str(), v23);
    EXPECT_STREQ(v23.title, v22.title);
    EXPECT_STREQ(v23.comment, v22.comment);
    EXPECT_STREQ("Recorded live", v22.comment);
}

// Whole seconds of constant-bitrate files as mp3info counts them (these
// fixtures last less than half a second past a whole one, where mp3info's
// rounding and the player's truncation agree), and Xing frame counts within
// a second of ffprobe.
TEST(Mp3InfoTest, SecondsAgreeWithThePeers) {
    if (!musicTestHasPeer("mp3info") || !musicTestHasPeer("ffprobe")) {
        GTEST_SKIP() << "mp3info or ffprobe is not installed (scripts/setup installs them)";
    }
    const char *constant[] = {"cbr128-stereo.mp3",     "cbr64-mono.mp3", "cbr32-mpeg2.mp3",
                              "cbr16-mpeg25-mono.mp3", "cbr40-32k.mp3",  "tag-v1.mp3",
                              "tag-v23.mp3",           "junk-2100.mp3"};
    std::vector<std::string> paths;
    for (const char *file : constant) {
        paths.push_back(musicTestFixture(file));
    }
    const std::map<std::string, int> peer = mp3InfoTestPeerSeconds(paths);
    for (const char *file : constant) {
        SCOPED_TRACE(file);
        Mp3Info info{};
        ASSERT_EQ(1, getMp3Info(musicTestFixture(file).c_str(), info));
        ASSERT_EQ(1u, peer.count(file));
        EXPECT_EQ(peer.at(file), info.totalSeconds);
    }
    const char *xing[] = {"vbr-mpeg1.mp3", "vbr-mpeg1-48k.mp3"};
    for (const char *file : xing) {
        SCOPED_TRACE(file);
        const std::string path = musicTestFixture(file);
        Mp3Info info{};
        ASSERT_EQ(1, getMp3Info(path.c_str(), info));
        EXPECT_NEAR(mp3InfoTestProbeSeconds(path), info.totalSeconds, 1.0);
    }
}

// Files the peers cannot speak for: an ID3v2.4 tag, damaged tags, no tag,
// no length.
TEST(Mp3InfoTest, DamagedAndUntaggedFiles) {
    struct Case {
        const char *file;
        int result;
        const char *title, *artist, *album, *year, *comment;
        int tagVersion;
        int sampleRate;
    };
    const Case cases[] = {
        {"tag-v24-eyed3.mp3", 1, "Modern Tag", "Eye Artist", "Eye Album", "", "", 4, 22050},
        // UTF-16 texts (with their byte-order mark) come through as UTF-8.
        {"tag-v23-eyed3.mp3", 1, "Third Minor", "Eye Three", "Point Three", "", "", 3, 32000},
        // A short COMM and TYER show nothing of the longer frame before them.
        {"damaged-short-frames.mp3", 1, "A title long enough to fill the buffer", "", "", "2", "",
         3, 22050},
        // Reading stops at a frame whose size runs past the file.
        {"damaged-size-past-end.mp3", 1, "Before The Break", "", "", "", "", 3, 22050},
        {"damaged-no-frames.mp3", 1, "", "", "", "", "", 3, 22050},
        // A tag claiming more than the file: frames up to the end, no length.
        {"damaged-tag-size-huge.mp3", -1, "", "Edge Artist", "", "", "", 3, 7},
        {"cbr128-stereo.mp3", 1, "cbr128-stereo.mp3", "UTF8", "", "", "", 0, 44100},
        {"cbr16-mpeg25-mono.mp3", 1, "cbr16-mpeg25-mono.mp3", "UTF8", "", "", "", 0, 11025},
        {"free-format.mp3", -1, "free-format.mp3", "UTF8", "", "", "", 0, 44100},
        {"no-sync.mp3", -1, "no-sync.mp3", "UTF8", "", "", "", 0, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Mp3Info info{};
        info.sampleRate = 7;
        EXPECT_EQ(c.result, getMp3Info(musicTestFixture(c.file).c_str(), info));
        mp3InfoTestExpectTexts(info, c.title, c.artist, c.album, c.year, c.comment);
        EXPECT_EQ(c.tagVersion, info.tagVersion);
        EXPECT_EQ(c.sampleRate, info.sampleRate);
    }

    Mp3Info untouched{};
    std::strcpy(untouched.title, "kept");
    EXPECT_EQ(0, getMp3Info(musicTestFixture("missing.mp3").c_str(), untouched));
    EXPECT_STREQ("kept", untouched.title);
}

TEST(Mp3InfoTest, FirstFrameBehindJunkAndAfterTags) {
    struct Case {
        const char *file;
        long offset;
    };
    const Case cases[] = {{"junk-2100.mp3", 2100}, {"cbr128-stereo.mp3", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        std::FILE *file = std::fopen(musicTestFixture(c.file).c_str(), "rb");
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(c.offset, findFirstFrame(file));
        std::fclose(file);
    }
    // After an ID3v2 tag the search starts behind it and lands on the frame
    // that the untagged copy starts with.
    std::FILE *tagged = std::fopen(musicTestFixture("tag-v23.mp3").c_str(), "rb");
    ASSERT_NE(nullptr, tagged);
    const long offset = findFirstFrame(tagged);
    const std::string bytes = musicTestReadFile(musicTestFixture("tag-v23.mp3"));
    const std::string plain = musicTestReadFile(musicTestFixture("cbr32-mpeg2.mp3"));
    EXPECT_EQ(plain.size(), bytes.size() - static_cast<std::size_t>(offset));
    std::fclose(tagged);
}

TEST(Mp3InfoTest, FrameHeaders) {
    struct Case {
        unsigned char bytes[4];
        bool ok;
        int version, layer, bitrate, sampleRate, samplesPerFrame, frameSize, channelMode;
    };
    const Case cases[] = {
        {{0xFF, 0xFB, 0x90, 0x64}, true, 0, 3, 128, 44100, 1152, 417, 1},
        {{0xFF, 0xFB, 0xE4, 0xC0}, true, 0, 3, 320, 48000, 1152, 960, 3},
        {{0xFF, 0xF3, 0x40, 0x00}, true, 1, 3, 32, 22050, 576, 104, 0},
        {{0xFF, 0xE3, 0x20, 0xC0}, true, 2, 3, 16, 11025, 576, 104, 3},
        {{0xFF, 0xFD, 0x9C, 0x00}, true, 0, 2, 128, 0, 1152, 65535, 0}, // reserved rate
        {{0xFF, 0xFB, 0xF0, 0x00}, true, 0, 3, 0, 44100, 1152, 0, 0},   // bitrate index 15
        {{0xFF, 0xD3, 0x90, 0x00}, false, 0, 0, 0, 0, 0, 0, 0},
        {{0x7F, 0xFB, 0x90, 0x00}, false, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.bytes[1]) << int(c.bytes[2]));
        Mp3FrameHeader header{};
        ASSERT_EQ(c.ok, parseFrameHeader(c.bytes, header));
        if (!c.ok) {
            continue;
        }
        EXPECT_EQ(c.version, header.version);
        EXPECT_EQ(c.layer, header.layer);
        EXPECT_EQ(c.bitrate, header.bitrate);
        EXPECT_EQ(c.sampleRate, header.sampleRate);
        EXPECT_EQ(c.samplesPerFrame, header.samplesPerFrame);
        EXPECT_EQ(c.frameSize, header.frameSize);
        EXPECT_EQ(c.channelMode, header.channelMode);
    }
}

// Lengths from the size and bitrate, less an ID3v1 tag, and from a Xing
// frame count, on made-up files.
TEST(Mp3InfoTest, LengthFromSizeAndXingCount) {
    const std::string folder = testing::TempDir() + std::to_string(::getpid()) + "-";
    struct Case {
        const char *name;
        std::string bytes;
        int seconds;
    };
    std::string plain(100 * 16000, '\0');
    plain.replace(0, 4, "\xFF\xFB\x90\x00", 4);
    std::string withV1 = plain + "TAG" + std::string(125, 'x');
    std::string xing(2000, '\0');
    xing.replace(0, 4, "\xFF\xFB\x90\x00", 4);
    xing.replace(36, 12, std::string("XING\0\0\0\x0F\0\0\x13\x88", 12)); // 5000 frames
    const Case cases[] = {
        {"mp3info-plain.mp3", plain, 100},
        {"mp3info-v1.mp3", withV1, 100},
        {"mp3info-xing.mp3", xing, 130},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        Mp3Info info{};
        EXPECT_EQ(1, getMp3Info(path.c_str(), info));
        EXPECT_EQ(c.seconds, info.totalSeconds);
        std::remove(path.c_str());
    }
}

// Zeros after an ID3v2 tag, before the song: a run a real file can hold
// (a writer's padding past the tag's size) still leads to the song and its
// whole length; four gigabytes of them are given up within a bound, as a
// file without a tag is, and the file reads as one of no known length.
TEST(Mp3InfoTest, ZerosAfterTheTag) {
    const std::string folder = testing::TempDir() + std::to_string(::getpid()) + "-";
    const std::string song = musicTestReadFile(musicTestFixture("cbr128-stereo.mp3"));
    ASSERT_FALSE(song.empty());
    Mp3Info plain{};
    ASSERT_EQ(1, getMp3Info(musicTestFixture("cbr128-stereo.mp3").c_str(), plain));
    ASSERT_GT(plain.totalSeconds, 0);
    // "ID3", version 3.0, no flags, a tag of 22 bytes: one title frame.
    const std::string tag = std::string("ID3\x03\x00\x00\x00\x00\x00\x16", 10) +
                            std::string("TIT2\x00\x00\x00\x0C\x00\x00\x00Zero Padded", 22);
    struct Case {
        const char *name;
        long long zeros;
        int result;
    };
    const Case cases[] = {
        {"mp3info-padded.mp3", 1 << 20, 1},
        {"mp3info-zeros.mp3", 4LL << 30, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + c.name;
        {
            std::ofstream out(path, std::ios::binary);
            out << tag;
        }
        // The zeros are a hole in the file: the song follows them.
        ASSERT_EQ(0, ::truncate(path.c_str(), static_cast<off_t>(tag.size() + c.zeros)));
        std::ofstream(path, std::ios::binary | std::ios::app) << song;
        const std::clock_t began = std::clock();
        Mp3Info info{};
        EXPECT_EQ(c.result, getMp3Info(path.c_str(), info));
        EXPECT_LT(double(std::clock() - began) / CLOCKS_PER_SEC, 5.0);
        EXPECT_STREQ("Zero Padded", info.title);
        if (c.result == 1) {
            EXPECT_EQ(plain.totalSeconds, info.totalSeconds);
            EXPECT_EQ(plain.sampleRate, info.sampleRate);
        } else {
            EXPECT_EQ(0, info.totalSeconds);
        }
        std::remove(path.c_str());
    }
}

// Each tag text is read by the encoding its frame states, and given as
// UTF-8: ISO-8859-1 (an ID3v2 frame's 0, and an ID3v1 tag, which states
// none), UTF-16 with a byte-order mark (1), UTF-16 big-endian (2), UTF-8
// (3). A Latin-1 "é" taken as it stands is no UTF-8; a long Latin-1 text
// is cut at a whole character.
TEST(Mp3InfoTest, TagTextsByTheirStatedEncoding) {
    const std::string folder = testing::TempDir() + std::to_string(::getpid()) + "-";
    const std::string song = musicTestReadFile(musicTestFixture("cbr128-stereo.mp3"));
    ASSERT_FALSE(song.empty());
    auto frame = [](const char *id, char encoding, const std::string &body) {
        const std::string content = std::string(1, encoding) + body;
        std::string bytes(id, 4);
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((content.size() >> shift) & 0xFF);
        }
        return bytes + std::string(2, '\0') + content;
    };
    auto tagOf = [](char version, const std::string &frames) {
        std::string bytes = std::string("ID3", 3) + version + std::string(2, '\0');
        for (int shift = 21; shift >= 0; shift -= 7) {
            bytes += static_cast<char>((frames.size() >> shift) & 0x7F);
        }
        return bytes + frames;
    };
    auto v1Field = [](const std::string &text) {
        return (text + std::string(30, '\0')).substr(0, 30);
    };
    const std::string latinLong = std::string(252, 'a') + "\xE9\xE9";
    struct Case {
        const char *name;
        std::string bytes;
        std::string title, artist;
    };
    const Case cases[] = {
        {"tag-latin1.mp3",
         tagOf(3, frame("TIT2", 0, std::string("Caf\xE9 No\xEBl\0", 10)) +
                      frame("TPE1", 0, std::string("Zo\xEB \xC5ngstr\xF6m\0", 13))) +
             song,
         "Caf\xC3\xA9 No\xC3\xABl", "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m"},
        {"tag-utf16.mp3",
         tagOf(3, frame("TIT2", 1, std::string("\xFF\xFE\x1F\x04\x35\x04\x41\x04\0\0", 10)) +
                      frame("TPE1", 1, std::string("\xFE\xFF\x6D\x77\0\0", 6))) +
             song,
         "\xD0\x9F\xD0\xB5\xD1\x81", "\xE6\xB5\xB7"},
        {"tag-utf16be.mp3",
         tagOf(4, frame("TIT2", 2, std::string("\x03\xA6\x03\xAC\0\0", 6))) + song,
         "\xCE\xA6\xCE\xAC", ""},
        {"tag-utf8.mp3",
         tagOf(4, frame("TIT2", 3, "\xE7\x81\xAF\xE5\xA1\x94") +
                      frame("TPE1", 3, "Zaż\xC3\xB3\xC5\x82\xC4\x87")) +
             song,
         "\xE7\x81\xAF\xE5\xA1\x94", "Zaż\xC3\xB3\xC5\x82\xC4\x87"},
        // 252 letters and the four bytes of "éé" pass the 255 a field keeps.
        {"tag-latin1-long.mp3", tagOf(3, frame("TIT2", 0, latinLong)) + song,
         std::string(252, 'a') + "\xC3\xA9", ""},
        {"tag-v1-latin1.mp3",
         song + "TAG" + v1Field("Se\xF1or M\xFCller") + v1Field("\xD8rsted Trio") + v1Field("") +
             "2026" + v1Field("") + "\x0C", // and the genre byte
         "Se\xC3\xB1or M\xC3\xBCller", "\xC3\x98rsted Trio"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        Mp3Info info{};
        EXPECT_EQ(1, getMp3Info(path.c_str(), info));
        EXPECT_EQ(c.title, info.title);
        EXPECT_EQ(c.artist, info.artist);
        std::remove(path.c_str());
    }
}
