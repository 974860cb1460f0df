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

} // namespace hostile

#endif // HOSTILEPICTURES_H
