#ifndef KXQTPICTUREREADER_H
#define KXQTPICTUREREADER_H

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

// Decodes a picture that came from outside (a store page, a package, a
// book, a card) within the device's memory. A picture file states its own
// size, and a decoder allocates what it states before it reads a pixel: a
// file of 2 KB may claim 30,000 x 30,000 pixels. So the header is read
// first, and a picture larger than KXImageData::MaxPixels is either decoded
// at a reduced scale (a sequential JPEG, whose decoder reduces while it
// decodes, and SVG) or refused; a picture refused is a null image, never
// the caller's failure. Every decode of outside bytes in the engine and the
// device goes through this class.
//
// Formats whose size cannot be checked before decoding (ICO, and any
// plug-in not named here) are refused.
class KXQtPictureReader {
public:
    explicit KXQtPictureReader(const QString &path, const QByteArray &format = QByteArray());
    explicit KXQtPictureReader(const QByteArray &bytes, const QByteArray &format = QByteArray());
    KXQtPictureReader(const KXQtPictureReader &) = delete;
    KXQtPictureReader &operator=(const KXQtPictureReader &) = delete;

    // The size the decoder would allocate, read from the header without
    // decoding (a GIF: the larger of its screen and its first frame).
    // Invalid when the header cannot be read, the format is not one that
    // is checked, or the file is damaged in a way a decoder would trust.
    QSize storedSize();
    // Whether the picture can be decoded within the memory, at its own size
    // or reduced.
    bool decodable();
    // A reduction the caller wants (a thumbnail's); the decoder may use it
    // or not, and the reader shrinks it further when the picture would not
    // fit the memory otherwise.
    void setScaledSize(const QSize &size);
    // The picture, at most KXImageData::MaxPixels pixels; null when it is
    // refused or cannot be decoded.
    QImage read();
    // The size read() makes the picture at, from the header alone (its own
    // size, or the reduced or wanted one); invalid when read() refuses it.
    // A picture damaged past its header still fails in read().
    QSize decodedSize();
    // The format the toolkit recognised ("png", "jpeg", ...), empty if none.
    QByteArray format();
    // The decoder makes a reduced picture itself rather than the whole
    // picture first (JPEG, SVG): setScaledSize saves time and memory there.
    bool scalesWhileDecoding();

    // The same for one picture file or one set of bytes.
    static QImage readFile(const QString &path, const QByteArray &format = QByteArray());
    static QImage readData(const QByteArray &bytes, const QByteArray &format = QByteArray());

private:
    // What the header check found.
    struct Header {
        bool checked = false;
        QSize size;
        // The decoder can reduce the picture while it decodes, using memory
        // of the reduced size only.
        bool reducible = false;
    };

    void check();
    bool pngChunksFit();
    QSize jpegFrame(bool &reducible);
    QSize gifScreen();
    // The scaled size the decode will use, invalid for the picture's own.
    QSize decodeSize() const;

    QFile file_;
    QBuffer buffer_;
    QIODevice *device_ = nullptr;
    QImageReader reader_;
    QSize wanted_;
    Header header_;
};

#endif // KXQTPICTUREREADER_H
