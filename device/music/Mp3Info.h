#ifndef MP3INFO_H
#define MP3INFO_H

#include <cstdint>
#include <cstdio>

// What the music player shows and needs of an MP3 file before it plays it:
// the tag's texts as UTF-8, each converted from the encoding its frame
// states (ISO-8859-1 where it states none, as in an ID3v1 tag; a comment
// stated in UTF-16 is kept as its bytes), the first frame's sampling
// frequency and the playing time in whole seconds. A file without a tag
// has its name's bytes, as the file system holds them, for its title. Plain
// file reading, no state between calls: the player thread and the GUI
// thread may call it at the same time.
struct Mp3Info {
    char title[256];
    char artist[256];
    char album[256];
    char year[5];
    char comment[256];
    uint8_t tagVersion;    // 1 ID3v1, 2 to 4 ID3v2's major version, 0 none
    uint8_t tagSubVersion; // ID3v1: 1 when the comment leaves room for a track; ID3v2: revision
    int totalSeconds;      // 0 when it cannot be determined
    int sampleRate;        // of the first frame, 44100 when its header gives none
};

// The fields of an MPEG audio frame header.
struct Mp3FrameHeader {
    uint8_t version; // 0 MPEG-1, 1 MPEG-2, 2 MPEG-2.5
    uint8_t layer;   // 3 for Layer III
    uint8_t channelMode;
    uint8_t modeExtension;
    int bitrate; // kbit/s
    int sampleRate;
    int samplesPerFrame;
    int frameSize; // bytes without the padding byte; 65535 for a reserved rate
    int granules;
};

// 1 when the file was read and its length found, -1 when it was read but
// its length is 0 or unknown, 0 when it cannot be opened (info unchanged).
// The path is a host path.
int getMp3Info(const char *path, Mp3Info &info);

// The steps of getMp3Info, for its tests.
void clearMp3Info(Mp3Info &info);
bool readMp3Tags(Mp3Info &info, std::FILE *file);
bool hasId3v1(std::FILE *file);
bool hasId3v2(std::FILE *file);
bool parseFrameHeader(const unsigned char bytes[4], Mp3FrameHeader &header);
long findFirstFrame(std::FILE *file);
int mp3TotalSeconds(std::FILE *file, long fileSize, int &sampleRate);

#endif // MP3INFO_H
