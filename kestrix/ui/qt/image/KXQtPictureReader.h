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
// first, and a picture larger than KXImageData::MaxPixels is decoded at a
// reduced scale where its decoder reduces while it decodes (a sequential
// JPEG, and SVG) or refused; a picture refused is a null image, never the
// caller's failure. A book's pictures may take more
// (decodeWholeWithinBudget): a map or a plate of a few thousand pixels a
// side is decoded whole, or a progressive JPEG reduced, when what the
// decoder holds for it fits WholeBudgetBytes. Every decode of outside bytes in the engine and the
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
    // Lets a picture above the most pixels be decoded whole and reduced
    // after, or a progressive JPEG reduced, within WholeBudgetBytes: a
    // book's maps and plates, which a page shows once.
    void decodeWholeWithinBudget();
    // A reduction the caller wants (a thumbnail's); the decoder may use it
    // or not, and the reader shrinks it further when the picture would not
    // fit the memory otherwise.
    void setScaledSize(const QSize &size);
    // The picture, at most KXImageData::MaxPixels pixels; null when it is
    // refused or cannot be decoded.
    QImage read();
    // The format the toolkit recognised ("png", "jpeg", ...), empty if none.
    QByteArray format();
    // The decoder makes a reduced picture itself rather than the whole
    // picture first (JPEG, SVG): setScaledSize saves time and memory there.
    bool scalesWhileDecoding();

    // The same for one picture file or one set of bytes.
    static QImage readFile(const QString &path, const QByteArray &format = QByteArray());
    static QImage readData(const QByteArray &bytes, const QByteArray &format = QByteArray());

    // What a decoder may hold for a picture above KXImageData::MaxPixels
    // (its whole picture, or a progressive JPEG's coefficients): more than
    // the largest picture, less than what the device spares for a page
    // beside the program.
    static constexpr qint64 WholeBudgetBytes = qint64(32) * 1024 * 1024;
    // Nor more pixels than this are decoded whole: each is read again to
    // reduce the picture.
    static constexpr qint64 WholeMaxPixels = qint64(16) * 1024 * 1024;

private:
    // What the header check found.
    struct Header {
        bool checked = false;
        QSize size;
        // The decoder can reduce the picture while it decodes, using memory
        // of the reduced size only.
        bool reducible = false;
        // What the decoder holds to make the whole picture at its own
        // size, -1 when not known.
        qint64 wholeBytes = -1;
        // A JPEG's coefficients for the whole picture, -1 when not known.
        qint64 coefficientBytes = -1;
    };

    void check();
    bool pngChunksFit();
    QSize jpegFrame(bool &reducible, qint64 &coefficientBytes);
    // Reduced while decoding, within the budget where it is allowed.
    bool reduces() const;
    // Decoded whole and reduced after: allowed, within the budget, and not
    // reduced while decoding.
    bool decodesWhole() const;
    QImage readWhole();
    QSize gifScreen();
    // The scaled size the decode will use, invalid for the picture's own.
    QSize decodeSize() const;

    QFile file_;
    QBuffer buffer_;
    QIODevice *device_ = nullptr;
    QImageReader reader_;
    QSize wanted_;
    Header header_;
    bool whole_ = false;
};

#endif // KXQTPICTUREREADER_H
