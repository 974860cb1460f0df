#include "KXQtPictureReader.h"

#include <QCryptographicHash>
#include <QImageIOHandler>
#include <QRegExp>
#include <QStringList>
#include <QXmlStreamReader>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "BoardPace.h"
#include "BoundedProgram.h"
#include "HelperPrograms.h"
#include "KXImageData.h"
#include "KXRegularFile.h"

namespace {

enum class PictureKind { Other, Png, Jpeg, Gif, Bmp };

bool pictureFits(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && KXImageData::isAllowedSize(width, height);
}

// The formats whose decoders allocate no more than the size their header
// states: the size is all there is to check.
bool pictureFormatChecked(const QByteArray &format) {
    static const char *const formats[] = {"png", "jpeg", "gif", "bmp", "pbm",
                                          "pgm", "ppm",  "xbm", "xpm", "svg"};
    for (const char *name : formats) {
        if (format == name) {
            return true;
        }
    }
    return false;
}

PictureKind pictureKindOf(const QByteArray &head) {
    if (head.startsWith("\x89PNG\r\n\x1a\n")) {
        return PictureKind::Png;
    }
    if (head.startsWith("\xff\xd8\xff")) {
        return PictureKind::Jpeg;
    }
    if (head.startsWith("GIF8")) {
        return PictureKind::Gif;
    }
    if (head.startsWith("BM")) {
        return PictureKind::Bmp;
    }
    return PictureKind::Other;
}

// The format a picture's first bytes name, as the toolkit's decoder of it
// recognises them (a GIF by its whole version); empty where they name none.
QByteArray pictureFormatOfHead(const QByteArray &head) {
    switch (pictureKindOf(head)) {
    case PictureKind::Png:
        return QByteArrayLiteral("png");
    case PictureKind::Jpeg:
        return QByteArrayLiteral("jpeg");
    case PictureKind::Gif:
        return head.startsWith("GIF87a") || head.startsWith("GIF89a") ? QByteArrayLiteral("gif")
                                                                      : QByteArray();
    case PictureKind::Bmp:
        return QByteArrayLiteral("bmp");
    default:
        return QByteArray();
    }
}

PictureKind pictureKindNamed(const QByteArray &format) {
    if (format == "png") {
        return PictureKind::Png;
    }
    if (format == "jpeg") {
        return PictureKind::Jpeg;
    }
    if (format == "gif") {
        return PictureKind::Gif;
    }
    if (format == "bmp") {
        return PictureKind::Bmp;
    }
    return PictureKind::Other;
}

unsigned pictureBigEndian(const QByteArray &bytes, int at, int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The coefficients a JPEG decoder keeps for a whole picture: for each
// component, its blocks of 64 at its sampling, each side rounded up to the
// blocks of a whole unit. -1 when the frame header is short or damaged.
qint64 jpegCoefficientBytes(const QSize &frame, const QByteArray &sampling, int components) {
    if (components < 1 || sampling.size() != 3 * components || frame.isEmpty()) {
        return -1;
    }
    int largestH = 1;
    int largestV = 1;
    for (int c = 0; c < components; ++c) {
        const int factors = static_cast<unsigned char>(sampling[3 * c + 1]);
        largestH = qMax(largestH, factors >> 4);
        largestV = qMax(largestV, factors & 15);
    }
    qint64 bytes = 0;
    for (int c = 0; c < components; ++c) {
        const int factors = static_cast<unsigned char>(sampling[3 * c + 1]);
        const qint64 h = qMax(1, factors >> 4);
        const qint64 v = qMax(1, factors & 15);
        const qint64 across = (qint64(frame.width()) * h + largestH * 8 - 1) / (largestH * 8);
        const qint64 down = (qint64(frame.height()) * v + largestV * 8 - 1) / (largestV * 8);
        bytes += ((across + h - 1) / h * h) * ((down + v - 1) / v * v) * 64 * 2;
    }
    return bytes;
}

// A length of an SVG root's width or height: its number, whatever its unit
// (only the proportions of a box are taken from it); 0 for a percentage or
// anything unreadable.
double svgLength(const QStringRef &text) {
    QString number = text.trimmed().toString();
    if (number.endsWith(QLatin1Char('%'))) {
        return 0;
    }
    while (!number.isEmpty() && number.at(number.size() - 1).isLetter()) {
        number.chop(1);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && value > 0 && value < 1e6 ? value : 0;
}

// The size an SVG's root element states, or its view box's.
QSize svgRootSize(const QXmlStreamAttributes &attributes) {
    double width = svgLength(attributes.value(QLatin1String("width")));
    double height = svgLength(attributes.value(QLatin1String("height")));
    if (width <= 0 || height <= 0) {
        const QStringList box = attributes.value(QLatin1String("viewBox"))
                                    .toString()
                                    .split(QRegExp(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        if (box.size() == 4) {
            width = svgLength(QStringRef(&box[2]));
            height = svgLength(QStringRef(&box[3]));
        }
    }
    if (width < 1 || height < 1) {
        return QSize();
    }
    return QSize(int(width), int(height));
}

// Text is laid out glyph by glyph, a painted fill drawn pixel by pixel over
// the element's whole box, and a use draws what it names once more.
bool svgElementHeavy(const QStringRef &name, const QXmlStreamAttributes &attributes) {
    static const char *const heavy[] = {"text", "tspan", "textPath", "textArea", "use", "filter"};
    for (const char *element : heavy) {
        if (name == QLatin1String(element)) {
            return true;
        }
    }
    for (const char *attribute : {"fill", "stroke", "style", "filter", "mask", "clip-path"}) {
        const QStringRef value = attributes.value(QLatin1String(attribute));
        if (value.contains(QLatin1String("url("))) {
            return true;
        }
    }
    return false;
}

// What the picture drawer made of an SVG at a size: its pixels, or that it
// overran. Bounded in bytes: a page's pictures fit many times over.
class SvgDrawnPictures {
public:
    bool find(const QByteArray &key, QImage &image, bool &overran) {
        std::lock_guard<std::mutex> lock(lock_);
        const auto found = kept_.find(key);
        if (found == kept_.end()) {
            return false;
        }
        image = found->second.image;
        overran = found->second.overran;
        return true;
    }

    void keep(const QByteArray &key, const QImage &image, bool overran) {
        const qint64 bytes = image.sizeInBytes() + key.size();
        if (bytes > MaxBytes) {
            return;
        }
        std::lock_guard<std::mutex> lock(lock_);
        if (bytes_ + bytes > MaxBytes || kept_.size() >= MaxPictures) {
            kept_.clear();
            bytes_ = 0;
        }
        kept_[key] = Drawn{image, overran};
        bytes_ += bytes;
    }

private:
    static constexpr qint64 MaxBytes = qint64(12) * 1024 * 1024;
    static constexpr std::size_t MaxPictures = 64;
    struct Drawn {
        QImage image;
        bool overran = false;
    };
    std::mutex lock_;
    std::map<QByteArray, Drawn> kept_;
    qint64 bytes_ = 0;
};

SvgDrawnPictures &svgDrawnPictures() {
    static SvgDrawnPictures pictures;
    return pictures;
}

} // namespace

KXQtPictureReader::KXQtPictureReader(const QString &path, const QByteArray &format) : file_(path) {
    // A picture named by a book or found on the card opens as a regular file
    // only, so that a pipe at its name cannot hold the reader; the program's
    // own resources are no files and open as the toolkit opens them.
    bool opened = false;
    if (path.startsWith(QLatin1Char(':'))) {
        opened = file_.open(QIODevice::ReadOnly);
    } else {
        const int fd = KXRegularFile::openForReading(QFile::encodeName(path).toStdString());
        opened = fd >= 0 && file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        if (fd >= 0 && !opened) {
            ::close(fd);
        }
    }
    if (opened) {
        device_ = &file_;
        reader_.setDevice(device_);
    }
    if (!format.isEmpty()) {
        reader_.setFormat(format);
    }
}

KXQtPictureReader::KXQtPictureReader(const QByteArray &bytes, const QByteArray &format) {
    buffer_.setData(bytes);
    if (buffer_.open(QIODevice::ReadOnly)) {
        device_ = &buffer_;
        reader_.setDevice(device_);
    }
    if (!format.isEmpty()) {
        reader_.setFormat(format);
    } else {
        // Bytes have no name to go by, and the toolkit asks every format
        // plug-in about them (even when told their format, unless it is told
        // not to look) before its own decoders: a book's PNG loaded the SVG
        // plug-in and the widgets library behind it, and a text codec, a few
        // megabytes a run for no picture. A head that names its format as
        // surely as the toolkit's own check would is handed that format
        // alone, so that only its decoder is loaded.
        const QByteArray named = pictureFormatOfHead(buffer_.data().left(8));
        if (!named.isEmpty()) {
            reader_.setFormat(named);
            reader_.setAutoDetectImageFormat(false);
        }
    }
}

QImage KXQtPictureReader::readFile(const QString &path, const QByteArray &format) {
    KXQtPictureReader reader(path, format);
    return reader.read();
}

QImage KXQtPictureReader::readData(const QByteArray &bytes, const QByteArray &format) {
    KXQtPictureReader reader(bytes, format);
    return reader.read();
}

QByteArray KXQtPictureReader::format() {
    if (device_ == nullptr) {
        return QByteArray();
    }
    QByteArray name = reader_.format().toLower();
    return name == "jpg" ? QByteArrayLiteral("jpeg") : name;
}

bool KXQtPictureReader::scalesWhileDecoding() {
    const QByteArray name = format();
    return name == "jpeg" || name == "svg";
}

QSize KXQtPictureReader::storedSize() {
    check();
    return header_.size;
}

bool KXQtPictureReader::decodable() {
    check();
    const QSize size = header_.size;
    if (!size.isValid() || header_.tooMuchWork) {
        return false;
    }
    return pictureFits(size.width(), size.height()) || (reduces() && decodeSize().isValid()) ||
           decodesWhole();
}

// A progressive JPEG, decoded at a reduced size like a sequential one,
// holds its coefficients at their full size beside.
bool KXQtPictureReader::reduces() const {
    return header_.reducible || (whole_ && header_.coefficientBytes >= 0 &&
                                 header_.coefficientBytes <= WholeBudgetBytes);
}

void KXQtPictureReader::decodeWholeWithinBudget() {
    whole_ = true;
}

bool KXQtPictureReader::decodesWhole() const {
    const QSize size = header_.size;
    return whole_ && !reduces() && !pictureFits(size.width(), size.height()) &&
           header_.wholeBytes >= 0 && header_.wholeBytes <= WholeBudgetBytes &&
           qint64(size.width()) * size.height() <= WholeMaxPixels;
}

void KXQtPictureReader::setPrefix() {
    prefix_ = true;
}

void KXQtPictureReader::setScaledSize(const QSize &size) {
    wanted_ = size;
}

QImage KXQtPictureReader::read() {
    overran_ = false;
    interrupted_ = false;
    if (!decodable()) {
        return QImage();
    }
    if (decodesWhole()) {
        return readWhole();
    }
    const QSize scaled = decodeSize();
    if (!scaled.isValid() && !pictureFits(header_.size.width(), header_.size.height())) {
        return QImage();
    }
    if (reader_.format() == "svg") {
        const std::string drawer = HelperPrograms::svgDrawer();
        if (!drawer.empty()) {
            return readSvgApart(QString::fromStdString(drawer),
                                scaled.isValid() ? scaled : header_.size);
        }
    }
    if (scaled.isValid()) {
        reader_.setScaledSize(scaled);
    }
    const QImage image = reader_.read();
    // A decoder that made more than its header said is not believed.
    if (image.isNull() || !pictureFits(image.width(), image.height())) {
        return QImage();
    }
    return image;
}

QSize KXQtPictureReader::decodedSize() {
    if (!decodable()) {
        return QSize();
    }
    if (decodesWhole()) {
        return wholeTarget();
    }
    const QSize scaled = decodeSize();
    if (scaled.isValid()) {
        return scaled;
    }
    return pictureFits(header_.size.width(), header_.size.height()) ? header_.size : QSize();
}

// The size wanted, or the most pixels allowed, the picture's sides in
// proportion.
QSize KXQtPictureReader::wholeTarget() const {
    if (wanted_.isValid() && pictureFits(wanted_.width(), wanted_.height())) {
        return wanted_;
    }
    const std::int64_t width = header_.size.width();
    const std::int64_t height = header_.size.height();
    const double factor =
        std::sqrt(double(KXImageData::MaxPixels) / (double(width) * double(height)));
    return QSize(qMax(1, int(double(width) * factor)), qMax(1, int(double(height) * factor)));
}

// The picture at its own size, then reduced to wholeTarget.
QImage KXQtPictureReader::readWhole() {
    const QImage whole = reader_.read();
    if (whole.isNull() || whole.size() != header_.size) {
        return QImage();
    }
    const QImage image =
        whole.scaled(wholeTarget(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull() || !pictureFits(image.width(), image.height())) {
        return QImage();
    }
    return image;
}

void KXQtPictureReader::check() {
    if (header_.checked) {
        return;
    }
    header_.checked = true;
    if (device_ == nullptr || !device_->seek(0)) {
        return;
    }
    // The header is read by hand from the bytes the decoder will read; the
    // toolkit's reader is asked for the size only after, and from there on
    // keeps its place in the bytes.
    const PictureKind kind = pictureKindOf(device_->peek(8));
    const QByteArray name = format();
    if (!pictureFormatChecked(name) || pictureKindNamed(name) != kind) {
        return;
    }
    bool reducible = false;
    qint64 coefficientBytes = -1;
    bool tooMuchWork = false;
    QSize size;
    switch (kind) {
    case PictureKind::Png:
        if (!pngChunksFit()) {
            return;
        }
        break;
    case PictureKind::Jpeg:
        size = jpegFrame(reducible, coefficientBytes, tooMuchWork);
        if (!size.isValid()) {
            return;
        }
        break;
    case PictureKind::Gif:
        size = gifScreen();
        if (!size.isValid()) {
            return;
        }
        break;
    default:
        reducible = name == "svg";
        if (reducible) {
            // The document is counted before the renderer parses any of it;
            // one past the budget keeps the size its root states for its
            // box. Part of a document does not say what the whole costs.
            QSize root;
            if (!svgWithinBudget(root)) {
                if (root.isValid()) {
                    header_.size = root;
                    header_.tooMuchWork = true;
                }
                return;
            }
            if (prefix_) {
                return;
            }
        }
        break;
    }
    if (!device_->seek(0)) {
        return;
    }
    const QSize stated = reader_.size();
    if (!stated.isValid() || stated.isEmpty() || (kind == PictureKind::Jpeg && stated != size)) {
        return;
    }
    // A GIF decodes into its screen, which the reader does not report (it
    // reports the first frame): the larger of the two is what is checked.
    header_.size = kind == PictureKind::Gif ? size.expandedTo(stated) : stated;
    header_.reducible = reducible;
    header_.tooMuchWork = tooMuchWork;
    if (kind == PictureKind::Jpeg) {
        header_.coefficientBytes = coefficientBytes;
    } else if (kind != PictureKind::Other || name != "svg") {
        // The format the decoder will make, known from the header; a GIF
        // is made as 32-bit pixels whatever its palette.
        const QImage::Format decoded =
            kind == PictureKind::Gif ? QImage::Format_ARGB32 : reader_.imageFormat();
        const int bits = decoded == QImage::Format_Invalid
                             ? 32
                             : qMax(8, int(QImage::toPixelFormat(decoded).bitsPerPixel()));
        header_.wholeBytes = qint64(header_.size.width()) * header_.size.height() * bits / 8;
    }
}

// Every chunk of a PNG file lies within the file: the decoder takes a
// chunk's stored length for its buffer before it reads the chunk.
bool KXQtPictureReader::pngChunksFit() {
    const qint64 size = device_->size();
    qint64 at = 8;
    while (at + 12 <= size) {
        if (!device_->seek(at)) {
            return false;
        }
        const QByteArray head = device_->read(8);
        if (head.size() != 8) {
            return false;
        }
        const qint64 length = pictureBigEndian(head, 0, 4);
        if (length > size - at - 12) {
            return prefix_;
        }
        if (std::memcmp(head.constData() + 4, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + length;
    }
    return prefix_ && at > 8;
}

// Walks the JPEG markers to the frame header and the first scan. A
// sequential picture read in one scan is decoded a band at a time, and the
// decoder can reduce it by up to 8 while it decodes; a progressive or
// multi-scan picture keeps the coefficients of the whole picture at its
// full size, whatever size it is decoded at: coefficientBytes is what they
// take, two bytes each, by the sampling of each component.
QSize KXQtPictureReader::jpegFrame(bool &reducible, qint64 &coefficientBytes, bool &tooManyScans) {
    const qint64 size = device_->size();
    qint64 at = 2;
    int frameType = 0;
    int frameComponents = 0;
    QSize frame;
    bool scanned = false;
    // Bytes that end before the first scan's header (the first bytes of a
    // picture only, or a picture cut short) cannot be decoded from, and the
    // toolkit's reader is not asked about them.
    bool endsEarly = at + 4 > size;
    while (at + 4 <= size) {
        if (!device_->seek(at)) {
            return QSize();
        }
        const QByteArray head = device_->read(4);
        if (head.size() != 4 || static_cast<unsigned char>(head[0]) != 0xFF) {
            break;
        }
        const int marker = static_cast<unsigned char>(head[1]);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) {
            break;
        }
        const qint64 length = pictureBigEndian(head, 2, 2);
        if (length < 2 || at + 2 + length > size) {
            endsEarly = length >= 2;
            break;
        }
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame && frameType == 0) {
            const QByteArray body = device_->read(6);
            if (body.size() != 6) {
                return QSize();
            }
            frameType = marker;
            frame = QSize(static_cast<int>(pictureBigEndian(body, 3, 2)),
                          static_cast<int>(pictureBigEndian(body, 1, 2)));
            frameComponents = static_cast<unsigned char>(body[5]);
            const QByteArray sampling = device_->read(3 * frameComponents);
            coefficientBytes = jpegCoefficientBytes(frame, sampling, frameComponents);
        } else if (marker == 0xDA) {
            const QByteArray body = device_->read(1);
            if (body.size() != 1 || frameType == 0) {
                return QSize();
            }
            const bool sequential = frameType == 0xC0 || frameType == 0xC1 || frameType == 0xC9;
            reducible = sequential && static_cast<unsigned char>(body[0]) == frameComponents;
            scanned = true;
            tooManyScans = jpegScans(at + 2 + length, MaxJpegScans) > MaxJpegScans;
            break;
        }
        at += 2 + length;
        endsEarly = at + 4 > size;
    }
    if (endsEarly && !scanned) {
        return QSize();
    }
    // The toolkit's reader must state the same size (checked by the caller).
    return frameType == 0 || frame.isEmpty() ? QSize() : frame;
}

// Entropy-coded data holds no marker but restarts (a 0xFF byte before data
// is followed by 0); a segment's body may hold any byte, so it is stepped
// over by its length.
int KXQtPictureReader::jpegScans(qint64 at, int limit) {
    constexpr int blockSize = 16 * 1024;
    int scans = 1;
    bool afterFF = false;
    qint64 blockAt = -1;
    QByteArray block;
    while (scans <= limit) {
        if (blockAt < 0 || at < blockAt || at >= blockAt + block.size()) {
            if (!device_->seek(at)) {
                break;
            }
            block = device_->read(blockSize);
            blockAt = at;
            if (block.isEmpty()) {
                break;
            }
        }
        const int c = static_cast<unsigned char>(block[int(at - blockAt)]);
        ++at;
        if (!afterFF || c == 0xFF) {
            afterFF = c == 0xFF;
            continue;
        }
        afterFF = false;
        if (c == 0x00 || c == 0x01 || (c >= 0xD0 && c <= 0xD7)) {
            continue;
        }
        if (c == 0xD9) {
            break;
        }
        // The segment's length, in this block or the next.
        QByteArray length;
        if (at + 2 <= blockAt + block.size()) {
            length = block.mid(int(at - blockAt), 2);
        } else if (device_->seek(at)) {
            length = device_->read(2);
            blockAt = -1;
        }
        if (length.size() != 2 || pictureBigEndian(length, 0, 2) < 2) {
            break;
        }
        if (c == 0xDA) {
            ++scans;
        }
        at += pictureBigEndian(length, 0, 2);
    }
    return scans;
}

bool KXQtPictureReader::svgWithinBudget(QSize &size) {
    size = QSize();
    if (!device_->seek(0)) {
        return false;
    }
    const QByteArray bytes = device_->read(MaxSvgBytes + 1);
    const bool tooLong = bytes.size() > MaxSvgBytes;
    // The root of a document too long is looked for in its first bytes.
    QXmlStreamReader xml(tooLong ? bytes.left(64 * 1024) : bytes);
    qint64 cost = 0;
    bool root = true;
    while (!xml.atEnd() && cost <= MaxSvgCost) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (root) {
            size = svgRootSize(attributes);
            root = false;
            if (tooLong) {
                return false;
            }
        }
        // The renderer decodes an embedded picture itself, past every check
        // of this reader: a drawing that holds one is not drawn.
        if (xml.name() == QLatin1String("image")) {
            return false;
        }
        cost += svgElementHeavy(xml.name(), attributes) ? SvgHeavyCost : 1;
    }
    return !tooLong && cost <= MaxSvgCost;
}

QSize KXQtPictureReader::gifScreen() {
    const QByteArray head = device_->peek(10);
    if (head.size() < 10) {
        return QSize();
    }
    const int width = static_cast<unsigned char>(head[6]) | static_cast<unsigned char>(head[7])
                                                                << 8;
    const int height = static_cast<unsigned char>(head[8]) | static_cast<unsigned char>(head[9])
                                                                 << 8;
    return QSize(width, height);
}

QSize KXQtPictureReader::decodeSize() const {
    const QSize size = header_.size;
    const bool wantedFits = wanted_.isValid() && pictureFits(wanted_.width(), wanted_.height());
    if (pictureFits(size.width(), size.height())) {
        return wantedFits ? wanted_ : QSize();
    }
    const std::int64_t width = size.width();
    const std::int64_t height = size.height();
    QSize reduced;
    if (reader_.format() == "svg") {
        // A drawing is drawn at the size asked for.
        const double factor =
            std::sqrt(double(KXImageData::MaxPixels) / (double(width) * double(height)));
        reduced = QSize(qMax(1, int(width * factor)), qMax(1, int(height * factor)));
    } else {
        // The JPEG decoder reduces by n/8; the largest n whose picture fits
        // is asked for, as a size that makes the toolkit's reader choose it.
        for (int n = 8; n >= 1 && reduced.isEmpty(); --n) {
            const std::int64_t w = (width * n + 7) / 8;
            const std::int64_t h = (height * n + 7) / 8;
            if (pictureFits(w, h)) {
                reduced = QSize(int(qMax<std::int64_t>(1, width * n / 8)),
                                int(qMax<std::int64_t>(1, height * n / 8)));
            }
        }
    }
    if (wantedFits && wanted_.width() <= reduced.width() && wanted_.height() <= reduced.height()) {
        return wanted_;
    }
    return reduced;
}

QImage KXQtPictureReader::readSvgApart(const QString &drawer, const QSize &size) {
    if (!device_->seek(0)) {
        return QImage();
    }
    const QByteArray bytes = device_->read(MaxSvgBytes + 1);
    if (bytes.isEmpty() || bytes.size() > MaxSvgBytes) {
        return QImage();
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(bytes);
    const QByteArray key =
        hash.result() + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
    QImage image;
    bool overran = false;
    if (svgDrawnPictures().find(key, image, overran)) {
        overran_ = overran;
        return image;
    }
    BoundedProgram::Limits limits;
    // The drawer stops a picture past its steps itself; the time is the
    // last guard, at the board's pace so that it never stops there what
    // the steps let through.
    limits.processorSeconds = BoardPace::seconds(SvgDrawSeconds);
    limits.wallMilliseconds = BoardPace::milliseconds(SvgDrawMilliseconds);
    limits.addressBytes = BoundedProgram::sanitized() ? 0 : SvgDrawAddressBytes;
    limits.outputBytes = static_cast<std::size_t>(size.width()) * size.height() * 4;
    limits.stopOnPress = true;
    std::string pixels;
    const BoundedProgram::Outcome outcome = BoundedProgram::run(
        {QFile::encodeName(drawer).toStdString(), std::to_string(size.width()),
         std::to_string(size.height())},
        std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), limits, pixels);
    switch (outcome) {
    case BoundedProgram::Outcome::Done:
        if (pixels.size() == limits.outputBytes) {
            image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            if (!image.isNull()) {
                for (int y = 0; y < size.height(); ++y) {
                    std::memcpy(image.scanLine(y),
                                pixels.data() + static_cast<std::size_t>(y) * size.width() * 4,
                                static_cast<std::size_t>(size.width()) * 4);
                }
            }
        }
        break;
    case BoundedProgram::Outcome::Overran:
        overran_ = true;
        break;
    case BoundedProgram::Outcome::Interrupted:
        // Drawn again when it is asked for again.
        interrupted_ = true;
        return QImage();
    case BoundedProgram::Outcome::Failed:
    case BoundedProgram::Outcome::NotStarted:
        break;
    }
    svgDrawnPictures().keep(key, image, overran_);
    return image;
}
