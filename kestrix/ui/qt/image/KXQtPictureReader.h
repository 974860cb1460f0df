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
//
// Nor is a picture's size all it may cost. A progressive JPEG is decoded
// once more for each of its scans, and a few bytes make a scan: one of more
// than MaxJpegScans is refused. An SVG is parsed whole and drawn element by
// element before anything is known of it: one of more than MaxSvgBytes, or
// whose elements cost more than MaxSvgCost (counted as a stream, before the
// renderer sees it), is refused, as is one that holds a picture of its own
// (the renderer would decode it unchecked). A picture refused for its work keeps the
// size its header states (storedSize), so that its box can be shown.
//
// Nor can all an SVG costs be counted before it is drawn (the points of one
// polygon, dashes along a long stroke, what a use draws again), and the
// toolkit's renderer cannot be stopped once it runs. Where the program
// installed the picture drawer (HelperPrograms), an SVG is drawn there, in
// a process of its own that counts the steps of its draws before it draws
// and stops past them, under limits of processor time, memory and wall
// clock behind that, which a button pressed also ends: one past them is not shown
// (overran(), and its box is shown where its size is known). Drawn
// pictures and overruns are kept for their bytes and size, so that a page
// turned back to does not pay for its pictures twice.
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
    // read() stopped drawing the picture past the limits of its drawer (or
    // its drawer crashed): the picture costs more than a reader waits for.
    bool overran() const { return overran_; }
    // read() was stopped by a button pressed: nothing is known of the
    // picture, which is drawn again when it is asked for again.
    bool interrupted() const { return interrupted_; }
    // The size read() makes the picture at, from the header alone (its own
    // size, or the reduced or wanted one); invalid when read() refuses it.
    // A picture damaged past its header still fails in read().
    QSize decodedSize();
    // The format the toolkit recognised ("png", "jpeg", ...), empty if none.
    QByteArray format();
    // The decoder makes a reduced picture itself rather than the whole
    // picture first (JPEG, SVG): setScaledSize saves time and memory there.
    bool scalesWhileDecoding();

    // The bytes are the first of a longer picture (a book's picture is
    // measured from its head): what lies past them (the rest of a PNG's
    // chunks, a JPEG's later scans) is not held against it, and the picture
    // is checked again, whole, when it is decoded. An SVG's size is not
    // read from a part of it.
    void setPrefix();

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
    // A photograph saved progressive has about 10 scans, a script of
    // successive refinements a few dozen; each scan costs a pass over the
    // whole picture's coefficients, however few bytes it takes.
    static constexpr int MaxJpegScans = 100;
    // What an SVG may take: the renderer holds some 16 bytes for each byte
    // of the document, and each element is a draw of its own. Text, uses
    // and painted fills (gradients, patterns, filters) cost the most to
    // draw and count SvgHeavyCost each, every other element 1.
    static constexpr qint64 MaxSvgBytes = qint64(2) * 1024 * 1024;
    static constexpr int MaxSvgCost = 8000;
    static constexpr int SvgHeavyCost = 8;
    // The last guards of the picture drawer for one SVG behind its steps:
    // processor time and wall clock of the measuring machine (each times
    // BoardPace), and address space (the drawer's program and libraries
    // take some 80 MB of it before it reads a byte).
    static constexpr int SvgDrawSeconds = 2;
    static constexpr int SvgDrawMilliseconds = 4000;
    static constexpr qint64 SvgDrawAddressBytes = qint64(150) * 1024 * 1024;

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
        // Well formed, but more work to decode than any real picture.
        bool tooMuchWork = false;
    };

    void check();
    bool pngChunksFit();
    QSize jpegFrame(bool &reducible, qint64 &coefficientBytes, bool &tooManyScans);
    // The scans from the first one's data at `at` to the end, counted up to
    // one past limit.
    int jpegScans(qint64 at, int limit);
    // Counts an SVG's elements as a stream; false past the budget. size is
    // what its root element states, invalid when it does not.
    bool svgWithinBudget(QSize &size);
    // Reduced while decoding, within the budget where it is allowed.
    bool reduces() const;
    // Decoded whole and reduced after: allowed, within the budget, and not
    // reduced while decoding.
    bool decodesWhole() const;
    QSize wholeTarget() const;
    QImage readWhole();
    QSize gifScreen();
    // An SVG drawn by the picture drawer at size.
    QImage readSvgApart(const QString &drawer, const QSize &size);
    // The scaled size the decode will use, invalid for the picture's own.
    QSize decodeSize() const;

    QFile file_;
    QBuffer buffer_;
    QIODevice *device_ = nullptr;
    QImageReader reader_;
    QSize wanted_;
    Header header_;
    bool whole_ = false;
    bool prefix_ = false;
    bool overran_ = false;
    bool interrupted_ = false;
};

#endif // KXQTPICTUREREADER_H
