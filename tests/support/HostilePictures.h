#ifndef HOSTILEPICTURES_H
#define HOSTILEPICTURES_H

// Small picture files whose headers claim a size of their choosing: a
// picture the toolkit writes, its stored size rewritten. Shared by the tests
// of every path that decodes pictures from outside.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QtEndian>

#include <zlib.h>

namespace hostile {

// Writes a stored number byte by byte, most significant first or last.
inline void putBig(QByteArray &out, int at, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + i] = char(value >> (8 * (bytes - 1 - i)));
    }
}

inline void putLittle(QByteArray &out, int at, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + i] = char(value >> (8 * i));
    }
}

inline QByteArray written(const QImage &image, const char *format, bool progressive = false) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return out;
}

inline QImage grey(const QSize &size, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(Qt::gray);
    return image;
}

// A JPEG of 64 x 48 whose frame header states the size.
inline QByteArray jpeg(const QSize &stated, bool progressive = false) {
    QByteArray out = written(grey(QSize(64, 48)), "jpeg", progressive);
    for (int at = 2; at + 9 < out.size();) {
        const int marker = static_cast<unsigned char>(out[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            putBig(out, at + 5, quint32(stated.height()), 2);
            putBig(out, at + 7, quint32(stated.width()), 2);
            break;
        }
        at += 2 + qFromBigEndian<quint16>(out.constData() + at + 2);
    }
    return out;
}

// A PNG of 8 x 8 whose header chunk states the size (its check sum made
// good, so the decoder believes it).
inline QByteArray png(const QSize &stated) {
    QByteArray out = written(grey(QSize(8, 8)), "png");
    putBig(out, 16, quint32(stated.width()), 4);
    putBig(out, 20, quint32(stated.height()), 4);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(out.constData() + 12), 17);
    putBig(out, 29, quint32(crc), 4);
    return out;
}

// A GIF of one pixel on a screen of the size stated.
inline QByteArray gif(const QSize &screen) {
    static const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    QByteArray out(bytes, sizeof bytes - 1);
    putLittle(out, 6, quint32(screen.width()), 2);
    putLittle(out, 8, quint32(screen.height()), 2);
    return out;
}

// A BMP of 8 x 8 whose header states the size.
inline QByteArray bmp(const QSize &stated) {
    QByteArray out = written(grey(QSize(8, 8)), "bmp");
    putLittle(out, 18, quint32(stated.width()), 4);
    putLittle(out, 22, quint32(stated.height()), 4);
    return out;
}

// A grey progressive JPEG of size laid out by hand as the format has it: a
// DC scan of zero differences, then scans - 1 AC scans of the band 1 to 63
// holding nothing but end-of-band runs over every block (about 20 bytes a
// scan, each one a pass of the decoder over the whole picture). Well formed:
// djpeg decodes it, mid-grey.
inline QByteArray emptyScansJpeg(const QSize &size, int scans) {
    const auto segment = [](int marker, const QByteArray &body) {
        QByteArray out(4, '\0');
        out[0] = '\xff';
        out[1] = char(marker);
        putBig(out, 2, quint32(body.size() + 2), 2);
        return out + body;
    };
    // Entropy-coded bits, most significant first; a 0xFF byte is followed
    // by a stuffed 0, the last byte padded with ones.
    struct Bits {
        QByteArray out;
        unsigned value = 0;
        int count = 0;
        void put(unsigned bits, int length) {
            for (int i = length - 1; i >= 0; --i) {
                value = value << 1 | (bits >> i & 1);
                if (++count == 8) {
                    out.append(char(value));
                    if (value == 0xFF) {
                        out.append('\0');
                    }
                    value = 0;
                    count = 0;
                }
            }
        }
        QByteArray bytes() {
            if (count != 0) {
                put((1u << (8 - count)) - 1, 8 - count);
            }
            return out;
        }
    };
    const int blocks = ((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    QByteArray frame(6, '\0');
    frame[0] = 8;
    putBig(frame, 1, quint32(size.height()), 2);
    putBig(frame, 3, quint32(size.width()), 2);
    frame[5] = 1;
    frame += QByteArray("\x01\x11\x00", 3);
    // One code of one bit in each table: DC category 0, and the AC table's
    // end-of-band run, EOB14 (0xE0, runs of 16,384 blocks or more) where the
    // picture has that many blocks, else EOB0 (0x00, one block).
    const bool small = blocks < 16384;
    QByteArray counts(16, '\0');
    counts[0] = 1;
    QByteArray out("\xff\xd8", 2);
    out += segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'));
    out += segment(0xC2, frame);
    out += segment(0xC4, QByteArray(1, '\x00') + counts + QByteArray(1, '\x00'));
    out += segment(0xC4, QByteArray(1, '\x10') + counts + QByteArray(1, small ? '\x00' : '\xe0'));
    Bits dc;
    for (int i = 0; i < blocks; ++i) {
        dc.put(0, 1);
    }
    out += segment(0xDA, QByteArray("\x01\x01\x00\x00\x00\x00", 6)) + dc.bytes();
    Bits ac;
    if (small) {
        for (int i = 0; i < blocks; ++i) {
            ac.put(0, 1);
        }
    } else {
        // Runs as even as they come, each 16,384 to 32,767 blocks.
        const int runs = (blocks + 32766) / 32767;
        for (int i = 0; i < runs; ++i) {
            const int run = blocks / runs + (i < blocks % runs ? 1 : 0);
            ac.put(0, 1);
            ac.put(unsigned(run - 16384), 14);
        }
    }
    const QByteArray scan = segment(0xDA, QByteArray("\x01\x01\x00\x01\x3f\x00", 6)) + ac.bytes();
    for (int i = 1; i < scans; ++i) {
        out += scan;
    }
    return out + QByteArray("\xff\xd9", 2);
}

} // namespace hostile

#endif // HOSTILEPICTURES_H
