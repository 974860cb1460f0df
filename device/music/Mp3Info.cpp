#include "Mp3Info.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <vector>

#include "KXRegularFile.h"

namespace {

const int mp3InfoBitrates[3][16] = {
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
};
const int mp3InfoSampleRates[3][4] = {
    {44100, 48000, 32000, 0},
    {22050, 24000, 16000, 0},
    {11025, 12000, 8000, 0},
};

// Positions the first-frame search tries before it gives up on a file
// without an ID3v2 tag.
constexpr long mp3InfoUntaggedSearchLimit = 30720;
// Positions the search after an ID3v2 tag tries before it gives up. A tag
// whose size is written wrong leaves the search inside its frames, a cover
// picture among them, and some writers pad past the tag's size: a real
// file's first frame stands far within this. Past it lies no song but a
// damaged file, read no further.
constexpr long mp3InfoTaggedSearchLimit = 16L * 1024 * 1024;

long mp3InfoFileSize(std::FILE *file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0) {
        return 0;
    }
    return static_cast<long>(status.st_size);
}

// Reads size bytes at offset; false when fewer are there.
bool mp3InfoReadAt(std::FILE *file, long offset, void *out, std::size_t size) {
    return offset >= 0 && std::fseek(file, offset, SEEK_SET) == 0 &&
           std::fread(out, 1, size, file) == size;
}

// A sliding view of the file for the frame search: byteAt answers -1 past
// the end of the file, so a check that reaches beyond the bytes read so far
// waits for the window to move instead of judging on stale bytes.
class Mp3InfoWindow {
public:
    Mp3InfoWindow(std::FILE *file, long fileSize) : file_(file), size_(fileSize) {}

    int byteAt(long offset) {
        if (offset < 0 || offset >= size_) {
            return -1;
        }
        if (offset < start_ || offset >= start_ + static_cast<long>(bytes_.size())) {
            start_ = offset;
            const long want = size_ - offset < 65536 ? size_ - offset : 65536;
            bytes_.assign(static_cast<std::size_t>(want), 0);
            if (std::fseek(file_, offset, SEEK_SET) != 0) {
                bytes_.clear();
                return -1;
            }
            bytes_.resize(std::fread(bytes_.data(), 1, bytes_.size(), file_));
            if (bytes_.empty()) {
                return -1;
            }
        }
        return bytes_[static_cast<std::size_t>(offset - start_)];
    }

private:
    std::FILE *file_;
    long size_;
    long start_ = 0;
    std::vector<unsigned char> bytes_;
};

bool mp3InfoLayerThreePair(int b0, int b1) {
    return b0 == 0xFF && b1 >= 0 && ((b1 & 0xF6) == 0xE2 || (b1 & 0xF6) == 0xF2);
}

long mp3InfoFindUntagged(Mp3InfoWindow &window) {
    for (long position = 0; position < mp3InfoUntaggedSearchLimit; ++position) {
        const int b0 = window.byteAt(position);
        if (b0 < 0) {
            break;
        }
        const int b1 = window.byteAt(position + 1);
        const int b2 = window.byteAt(position + 2);
        if (b0 == 0xFF && b1 >= 0 && b2 >= 0 && (b1 & 0xE0) == 0xE0 && (b1 & 0x18) != 0x08 &&
            (b1 & 0x06) != 0 && (b2 & 0xF0) != 0xF0 && (b2 & 0x0C) != 0x0C) {
            return position;
        }
    }
    return mp3InfoUntaggedSearchLimit;
}

long mp3InfoFindAfterTag(Mp3InfoWindow &window, long start, long fileSize) {
    const long limit = std::min(fileSize - start + 1, mp3InfoTaggedSearchLimit);
    for (long passed = 0; passed < limit; ++passed) {
        const long position = start + passed;
        if (!mp3InfoLayerThreePair(window.byteAt(position), window.byteAt(position + 1))) {
            continue;
        }
        unsigned char bytes[4];
        bool whole = true;
        for (int i = 0; i < 4; ++i) {
            const int b = window.byteAt(position + i);
            whole = whole && b >= 0;
            bytes[i] = static_cast<unsigned char>(b < 0 ? 0 : b);
        }
        Mp3FrameHeader header{};
        if (!whole || !parseFrameHeader(bytes, header) || header.frameSize < 1 ||
            header.frameSize > 2047) {
            continue;
        }
        for (long next = position + header.frameSize; next <= position + header.frameSize + 1;
             ++next) {
            if (mp3InfoLayerThreePair(window.byteAt(next), window.byteAt(next + 1))) {
                return position;
            }
        }
    }
    return start + limit;
}

long mp3InfoSynchsafe(const unsigned char bytes[4]) {
    return (static_cast<long>(bytes[0] & 0x7F) << 21) | (static_cast<long>(bytes[1] & 0x7F) << 14) |
           (static_cast<long>(bytes[2] & 0x7F) << 7) | static_cast<long>(bytes[3] & 0x7F);
}

// Copies the content from offset on, at most limit bytes, stopping at the
// first zero byte and never past the frame's size.
void mp3InfoCopyText(char *field, std::size_t limit, const unsigned char *content, long size,
                     long offset) {
    std::size_t n = 0;
    for (long i = offset; i < size && n < limit && content[i] != 0; ++i) {
        field[n++] = static_cast<char>(content[i]);
    }
    field[n] = '\0';
}

// A UTF-16 text frame (encoding byte 1, with its byte-order mark, or 2,
// big-endian) as UTF-8, up to its first zero unit, cut at a whole character
// within limit bytes. Copied byte by byte it would end at the first zero
// byte, after one letter, and show as foreign script.
void mp3InfoCopyUtf16(char *field, std::size_t limit, const unsigned char *content, long size,
                      long offset, bool bigEndian) {
    if (offset + 1 < size && content[offset] == 0xFF && content[offset + 1] == 0xFE) {
        bigEndian = false;
        offset += 2;
    } else if (offset + 1 < size && content[offset] == 0xFE && content[offset + 1] == 0xFF) {
        bigEndian = true;
        offset += 2;
    }
    QVector<ushort> units;
    for (long i = offset; i + 1 < size; i += 2) {
        const ushort unit = bigEndian ? static_cast<ushort>((content[i] << 8) | content[i + 1])
                                      : static_cast<ushort>((content[i + 1] << 8) | content[i]);
        if (unit == 0) {
            break;
        }
        units.append(unit);
    }
    const QString text = QString::fromUtf16(units.constData(), units.size());
    QByteArray bytes;
    for (int i = 0; i < text.size(); ++i) {
        const int width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, width).toUtf8();
        if (static_cast<std::size_t>(bytes.size() + character.size()) > limit) {
            break;
        }
        bytes += character;
        i += width - 1;
    }
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    field[bytes.size()] = '\0';
}

// ISO-8859-1 text (up to its first zero byte) as UTF-8, cut at a whole
// character within limit bytes: every byte is the character of its value.
void mp3InfoCopyLatin1(char *field, std::size_t limit, const unsigned char *content, long size,
                       long offset) {
    std::size_t n = 0;
    for (long i = offset; i < size && content[i] != 0; ++i) {
        const unsigned char byte = content[i];
        if (byte < 0x80) {
            if (n + 1 > limit) {
                break;
            }
            field[n++] = static_cast<char>(byte);
        } else {
            if (n + 2 > limit) {
                break;
            }
            field[n++] = static_cast<char>(0xC0 | (byte >> 6));
            field[n++] = static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    field[n] = '\0';
}

// A text frame's text after its encoding byte, as UTF-8: UTF-16 (1, 2)
// and ISO-8859-1 (0, and a byte that names no encoding) converted, UTF-8
// (3) as it stands. Taken byte for byte, a Latin-1 "é" would be no UTF-8
// and a UTF-8 text would read as Latin-1 noise.
void mp3InfoCopyFrameText(char *field, std::size_t limit, const unsigned char *content, long size) {
    const unsigned char encoding = size > 0 ? content[0] : 0;
    if (encoding == 1 || encoding == 2) {
        mp3InfoCopyUtf16(field, limit, content, size, 1, encoding == 2);
    } else if (encoding == 3) {
        mp3InfoCopyText(field, limit, content, size, 1);
    } else {
        mp3InfoCopyLatin1(field, limit, content, size, 1);
    }
}

void mp3InfoReadId3v1(Mp3Info &info, std::FILE *file, long fileSize) {
    unsigned char tag[125];
    if (!mp3InfoReadAt(file, fileSize - 125, tag, sizeof tag)) {
        return;
    }
    // An ID3v1 tag states no encoding: its texts are ISO-8859-1.
    mp3InfoCopyLatin1(info.title, 255, tag, 30, 0);
    mp3InfoCopyLatin1(info.artist, 255, tag + 30, 30, 0);
    mp3InfoCopyLatin1(info.album, 255, tag + 60, 30, 0);
    std::memcpy(info.year, tag + 90, 4);
    mp3InfoCopyLatin1(info.comment, 255, tag + 94, 30, 0);
    info.tagVersion = 1;
    info.tagSubVersion = qstrnlen(reinterpret_cast<const char *>(tag + 94), 30) < 29 ? 1 : 0;
}

void mp3InfoStoreFrame(Mp3Info &info, bool v22, const char *id, const unsigned char *content,
                       long size) {
    auto is = [&](const char *name3, const char *name4) {
        return std::strcmp(id, v22 ? name3 : name4) == 0;
    };
    if (is("TT2", "TIT2")) {
        mp3InfoCopyFrameText(info.title, 255, content, size);
    } else if (is("TP1", "TPE1")) {
        mp3InfoCopyFrameText(info.artist, 255, content, size);
    } else if (is("TAL", "TALB")) {
        mp3InfoCopyFrameText(info.album, 255, content, size);
    } else if (is("TYE", "TYER")) {
        mp3InfoCopyFrameText(info.year, 4, content, size);
    } else if (is("COM", "COMM")) {
        if (size > 0 && content[0] == 0) {
            mp3InfoCopyLatin1(info.comment, 255, content, size, 5);
        } else {
            mp3InfoCopyText(info.comment, 255, content, size, 5);
        }
    }
}

void mp3InfoReadId3v2(Mp3Info &info, std::FILE *file, long fileSize) {
    unsigned char header[10];
    if (!mp3InfoReadAt(file, 0, header, sizeof header)) {
        return;
    }
    info.tagVersion = header[3];
    info.tagSubVersion = header[4];
    const long tagSize = mp3InfoSynchsafe(header + 6);
    // Frames stay inside the tag and the file, whatever their sizes say.
    const long tagEnd = tagSize + 10 < fileSize ? tagSize + 10 : fileSize;
    const bool v22 = header[3] < 3;
    const long idLength = v22 ? 3 : 4;
    const long frameHeaderLength = v22 ? 6 : 10;
    long position = 10;
    while (position < tagSize && position + frameHeaderLength <= tagEnd) {
        unsigned char frame[10];
        if (!mp3InfoReadAt(file, position, frame, static_cast<std::size_t>(frameHeaderLength)) ||
            frame[0] == 0) {
            break;
        }
        char id[5] = {0, 0, 0, 0, 0};
        std::memcpy(id, frame, static_cast<std::size_t>(idLength));
        long size;
        if (v22) {
            size = (static_cast<long>(frame[3]) << 16) | (frame[4] << 8) | frame[5];
        } else {
            size = (static_cast<long>(frame[4]) << 24) | (static_cast<long>(frame[5]) << 16) |
                   (frame[6] << 8) | frame[7];
        }
        position += frameHeaderLength;
        if (size > tagEnd - position) {
            break;
        }
        if (size < 256) {
            unsigned char content[256] = {};
            if (!mp3InfoReadAt(file, position, content, static_cast<std::size_t>(size))) {
                break;
            }
            mp3InfoStoreFrame(info, v22, id, content, size);
        }
        position += size;
    }
}

} // namespace

void clearMp3Info(Mp3Info &info) {
    std::memset(info.title, 0, sizeof info.title);
    std::memset(info.artist, 0, sizeof info.artist);
    std::memset(info.album, 0, sizeof info.album);
    std::memset(info.year, 0, sizeof info.year);
    std::memset(info.comment, 0, sizeof info.comment);
    info.tagVersion = 0;
    info.tagSubVersion = 0;
}

bool hasId3v1(std::FILE *file) {
    const long size = mp3InfoFileSize(file);
    char marker[3];
    return size >= 128 && mp3InfoReadAt(file, size - 128, marker, 3) &&
           std::memcmp(marker, "TAG", 3) == 0;
}

bool hasId3v2(std::FILE *file) {
    char marker[3];
    const bool found = mp3InfoReadAt(file, 0, marker, 3) && std::memcmp(marker, "ID3", 3) == 0;
    std::fseek(file, 0, SEEK_SET);
    return found;
}

bool readMp3Tags(Mp3Info &info, std::FILE *file) {
    clearMp3Info(info);
    const long size = mp3InfoFileSize(file);
    if (hasId3v1(file)) {
        mp3InfoReadId3v1(info, file, size);
        return true;
    }
    if (hasId3v2(file)) {
        mp3InfoReadId3v2(info, file, size);
        return true;
    }
    return false;
}

bool parseFrameHeader(const unsigned char bytes[4], Mp3FrameHeader &header) {
    const uint32_t h = (static_cast<uint32_t>(bytes[0]) << 24) |
                       (static_cast<uint32_t>(bytes[1]) << 16) |
                       (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
    if ((h >> 20) != 0xFFE && (h >> 20) != 0xFFF) {
        return false;
    }
    if (h & (1u << 19)) {
        header.version = 0;
        header.granules = 2;
    } else {
        header.version = (h >> 20) == 0xFFF ? 1 : 2;
        header.granules = 1;
    }
    header.layer = static_cast<uint8_t>(4 - ((h >> 17) & 3));
    header.bitrate = mp3InfoBitrates[header.version][(h >> 12) & 15];
    header.channelMode = static_cast<uint8_t>((h >> 6) & 3);
    header.modeExtension = static_cast<uint8_t>((h >> 4) & 3);
    header.sampleRate = mp3InfoSampleRates[header.version][(h >> 10) & 3];
    header.samplesPerFrame = header.version == 0 ? 1152 : 576;
    if (header.sampleRate == 0) {
        header.frameSize = 65535;
    } else {
        header.frameSize =
            header.bitrate * (header.version == 0 ? 144000 : 72000) / header.sampleRate;
    }
    return true;
}

long findFirstFrame(std::FILE *file) {
    const long size = mp3InfoFileSize(file);
    Mp3InfoWindow window(file, size);
    unsigned char header[10];
    if (hasId3v2(file) && mp3InfoReadAt(file, 0, header, sizeof header)) {
        return mp3InfoFindAfterTag(window, mp3InfoSynchsafe(header + 6) + 10, size);
    }
    return mp3InfoFindUntagged(window);
}

int mp3TotalSeconds(std::FILE *file, long fileSize, int &sampleRate) {
    const long start = findFirstFrame(file);
    unsigned char bytes[4];
    Mp3FrameHeader header{};
    if (!mp3InfoReadAt(file, start, bytes, 4) || !parseFrameHeader(bytes, header)) {
        return 0;
    }
    sampleRate = header.sampleRate != 0 ? header.sampleRate : 44100;
    unsigned char xing[12];
    if (mp3InfoReadAt(file, start + 36, xing, sizeof xing) && (xing[0] | 0x20) == 'x' &&
        (xing[1] | 0x20) == 'i' && (xing[2] | 0x20) == 'n' && (xing[3] | 0x20) == 'g') {
        const unsigned long long frames = (static_cast<unsigned long long>(xing[8]) << 24) |
                                          (static_cast<unsigned long long>(xing[9]) << 16) |
                                          (static_cast<unsigned long long>(xing[10]) << 8) |
                                          xing[11];
        return static_cast<int>(frames * 1152 / static_cast<unsigned long long>(sampleRate));
    }
    if (header.bitrate == 0) {
        return 0;
    }
    long length = fileSize - start - (hasId3v1(file) ? 128 : 0);
    if (length <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<unsigned long>(length) /
                            static_cast<unsigned long>(header.bitrate * 125));
}

int getMp3Info(const char *path, Mp3Info &info) {
    struct stat status {};
    if (!path || ::stat(path, &status) != 0) {
        return 0;
    }
    const int fd = KXRegularFile::openForReading(path);
    std::FILE *file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (!file) {
        if (fd >= 0) {
            ::close(fd);
        }
        return 0;
    }
    const long size = static_cast<long>(status.st_size);
    if (!readMp3Tags(info, file)) {
        const char *slash = std::strrchr(path, '/');
        const char *name = slash ? slash + 1 : path;
        std::strncpy(info.title, name, 255);
        info.title[255] = '\0';
        std::strcpy(info.artist, "UTF8");
    }
    info.totalSeconds = mp3TotalSeconds(file, size, info.sampleRate);
    std::fclose(file);
    return info.totalSeconds == 0 ? -1 : 1;
}
