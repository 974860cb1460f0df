#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

#include "BoardPace.h"
#include "HelperPrograms.h"
#include "HostilePictures.h"
#include "KXImageData.h"
#include "KXQtPictureReader.h"

namespace {

struct PictureCase {
    const char *what;
    QByteArray bytes;
    // What the header says; invalid when the reader refuses to tell.
    QSize stored;
    // What it decodes to; empty when it is refused.
    QSize decoded;
};

} // namespace

// Each picture claims its size in its header, and a decoder allocates what
// it claims: the claim is read before anything is decoded, and a picture
// above the budget is decoded reduced where the decoder reduces while it
// decodes (a sequential JPEG) or refused.
TEST(KXQtPictureReaderTest, DecodesWithinTheBudgetOrNotAtAll) {
    const QSize none;
    const PictureCase cases[] = {
        {"a small PNG", hostile::written(hostile::grey(QSize(40, 30)), "png"), QSize(40, 30),
         QSize(40, 30)},
        {"a PNG claiming 30000 x 30000", hostile::png(QSize(30000, 30000)), QSize(30000, 30000),
         none},
        {"a PNG claiming 20000 x 20000", hostile::png(QSize(20000, 20000)), QSize(20000, 20000),
         none},
        {"a small JPEG", hostile::written(hostile::grey(QSize(64, 48)), "jpeg"), QSize(64, 48),
         QSize(64, 48)},
        {"a progressive JPEG", hostile::written(hostile::grey(QSize(64, 48)), "jpeg", true),
         QSize(64, 48), QSize(64, 48)},
        // 48 Mpixels: a quarter of each side is 3 Mpixels.
        {"a JPEG claiming 8000 x 6000", hostile::jpeg(QSize(8000, 6000)), QSize(8000, 6000),
         QSize(2000, 1500)},
        // 6 Mpixels: seven eighths of each side fit.
        {"a JPEG claiming 3000 x 2000", hostile::jpeg(QSize(3000, 2000)), QSize(3000, 2000),
         QSize(2625, 1750)},
        // An eighth of each side is still 14 Mpixels.
        {"a JPEG claiming 30000 x 30000", hostile::jpeg(QSize(30000, 30000)), QSize(30000, 30000),
         none},
        // The decoder keeps every coefficient of a progressive picture at its
        // full size, whatever size it is decoded at.
        {"a progressive JPEG claiming 8000 x 6000", hostile::jpeg(QSize(8000, 6000), true),
         QSize(8000, 6000), none},
        {"a progressive JPEG claiming 30000 x 30000", hostile::jpeg(QSize(30000, 30000), true),
         QSize(30000, 30000), none},
        {"a GIF of one pixel", hostile::gif(QSize(1, 1)), QSize(1, 1), QSize(1, 1)},
        // The decoder makes the whole screen, whatever the frame.
        {"a GIF screen of 30000 x 30000", hostile::gif(QSize(30000, 30000)), QSize(30000, 30000),
         none},
        // The toolkit's BMP reader tells no size the file cannot hold.
        {"a BMP claiming 30000 x 30000", hostile::bmp(QSize(30000, 30000)), none, none},
        {"a small BMP", hostile::written(hostile::grey(QSize(8, 8)), "bmp"), QSize(8, 8),
         QSize(8, 8)},
        // A drawing is drawn at the size asked for: the most pixels allowed.
        {"an SVG drawing of 30000 x 30000",
         QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" "
                           "height=\"30000\"><rect width=\"100\" height=\"100\"/></svg>"),
         QSize(30000, 30000), QSize(2143, 2143)},
        // Formats whose size is not checked are not decoded at all.
        {"an icon", hostile::written(hostile::grey(QSize(16, 16), QImage::Format_ARGB32), "ico"),
         none, none},
        {"not a picture", QByteArrayLiteral("no picture here"), none, none},
        {"nothing", QByteArray(), none, none},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.bytes.isEmpty() || c.bytes.size() < 20000) << c.bytes.size();
        KXQtPictureReader reader(c.bytes);
        EXPECT_EQ(reader.storedSize(), c.stored);
        EXPECT_EQ(reader.decodable(), !c.decoded.isEmpty());
        const QImage image = reader.read();
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.decoded);
        EXPECT_LE(std::int64_t(image.width()) * image.height(), KXImageData::MaxPixels);
        // The same from a file.
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("picture")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(KXQtPictureReader::readFile(file.fileName()).size(), image.size());
    }
}

// A chunk that claims more than the file holds would have the PNG decoder
// allocate its length before it finds the file short.
TEST(KXQtPictureReaderTest, RefusesPngChunksBeyondTheFile) {
    QByteArray bytes = hostile::written(hostile::grey(QSize(8, 8)), "png");
    ASSERT_FALSE(KXQtPictureReader::readData(bytes).isNull());
    // The first chunk after the header chunk (at 33) claims 2 GB.
    bytes[33] = '\x7f';
    EXPECT_TRUE(KXQtPictureReader::readData(bytes).isNull());
    EXPECT_FALSE(KXQtPictureReader(bytes).storedSize().isValid());
}

// The format a caller names is used as the toolkit uses it; the size check
// is the same.
TEST(KXQtPictureReaderTest, TakesTheFormatTheCallerNames) {
    const QByteArray small = hostile::written(hostile::grey(QSize(64, 48)), "jpeg");
    EXPECT_EQ(KXQtPictureReader::readData(small, "JPG").size(), QSize(64, 48));
    EXPECT_EQ(KXQtPictureReader::readData(small, "jpeg").size(), QSize(64, 48));
    EXPECT_TRUE(KXQtPictureReader::readData(hostile::jpeg(QSize(30000, 30000)), "JPG").isNull());
    // PNG bytes named a JPEG are neither checked as a JPEG nor decoded.
    EXPECT_TRUE(KXQtPictureReader::readData(hostile::png(QSize(30000, 30000)), "JPG").isNull());
}

// A caller's reduction (a thumbnail's) is used where it is smaller than what
// the budget needs; a larger one gives way to the budget.
TEST(KXQtPictureReaderTest, KeepsTheCallersReductionWithinTheBudget) {
    KXQtPictureReader small(hostile::written(hostile::grey(QSize(640, 480)), "jpeg"));
    EXPECT_TRUE(small.scalesWhileDecoding());
    small.setScaledSize(QSize(160, 120));
    EXPECT_EQ(small.read().size(), QSize(160, 120));

    KXQtPictureReader large(hostile::jpeg(QSize(8000, 6000)));
    large.setScaledSize(QSize(400, 300));
    EXPECT_EQ(large.read().size(), QSize(400, 300));

    KXQtPictureReader beyond(hostile::jpeg(QSize(8000, 6000)));
    beyond.setScaledSize(QSize(8000, 6000));
    EXPECT_EQ(beyond.read().size(), QSize(2000, 1500));

    KXQtPictureReader png(hostile::written(hostile::grey(QSize(40, 30)), "png"));
    EXPECT_FALSE(png.scalesWhileDecoding());
}

// A true picture above the most pixels allowed, a map or a plate of a book,
// is shown reduced, where the caller allows it, when what its decoder holds
// for it fits the memory budget of 32 MB: a PNG made whole (4 bytes a pixel in colour, 1 in grey),
// a progressive JPEG keeping its coefficients (2 bytes each, Y at every
// pixel and the colours at a quarter) while it decodes at 7/8. Its
// top-left quarter, black, stays where it was; past the budget, or past 16
// Mpixels, a picture is refused as before.
TEST(KXQtPictureReaderTest, DecodesLargePicturesWholeWithinTheMemoryBudget) {
    const auto quartered = [](const QSize &size, QImage::Format format) {
        QImage image(size, format);
        image.fill(Qt::white);
        for (int y = 0; y < size.height() / 2; ++y) {
            for (int x = 0; x < size.width() / 2; ++x) {
                image.setPixel(x, y, format == QImage::Format_Grayscale8 ? 0 : 0xff000000u);
            }
        }
        return image;
    };
    const struct {
        const char *what;
        QByteArray bytes;
        // sqrt(2492 * 1844 / pixels) of each side, rounded down.
        QSize decoded;
    } cases[] = {
        {"a colour PNG of 3000 x 2000 (24 MB)",
         hostile::written(quartered(QSize(3000, 2000), QImage::Format_RGB32), "png"),
         QSize(2625, 1750)},
        {"a grey PNG of 4000 x 4000 (16 MB)",
         hostile::written(quartered(QSize(4000, 4000), QImage::Format_Grayscale8), "png"),
         QSize(2143, 2143)},
        {"a progressive JPEG of 3000 x 2000 (18 MB of coefficients)",
         hostile::written(quartered(QSize(3000, 2000), QImage::Format_RGB32), "jpeg", true),
         QSize(2625, 1750)},
        {"a colour PNG of 4000 x 3000 (48 MB)",
         hostile::written(quartered(QSize(4000, 3000), QImage::Format_RGB32), "png"), QSize()},
        {"a grey PNG of 4200 x 4200 (17.6 Mpixels)",
         hostile::written(quartered(QSize(4200, 4200), QImage::Format_Grayscale8), "png"), QSize()},
        {"a progressive JPEG of 5000 x 4000 (60 MB of coefficients)",
         hostile::written(quartered(QSize(5000, 4000), QImage::Format_RGB32), "jpeg", true),
         QSize()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Only a caller that allows it: a cover or a store's picture stays
        // within the most pixels.
        EXPECT_FALSE(KXQtPictureReader(c.bytes).decodable());
        KXQtPictureReader reader(c.bytes);
        reader.decodeWholeWithinBudget();
        EXPECT_EQ(reader.decodable(), !c.decoded.isEmpty());
        const QImage image = reader.read();
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.decoded);
        if (image.isNull()) {
            continue;
        }
        const int w = image.width();
        const int h = image.height();
        EXPECT_LT(qGray(image.pixel(w / 4, h / 4)), 40);
        EXPECT_GT(qGray(image.pixel(3 * w / 4, h / 4)), 215);
        EXPECT_GT(qGray(image.pixel(w / 4, 3 * h / 4)), 215);
        EXPECT_GT(qGray(image.pixel(3 * w / 4, 3 * h / 4)), 215);
    }
}

namespace {

// What a peer tool makes of bytes: its exit status, its standard output.
bool peer(const QString &program, const QStringList &arguments, const QByteArray &input,
          QByteArray &output) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        return false;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray svgOf(const QByteArray &body, int width = 600, int height = 800) {
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") +
           QByteArray::number(width) + "\" height=\"" + QByteArray::number(height) + "\">" + body +
           "</svg>\n";
}

QByteArray repeated(const QByteArray &element, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        out += element;
    }
    return out;
}

} // namespace

// Every scan of a progressive JPEG is a pass of the decoder over the whole
// picture, however few bytes it takes: a picture of more scans than any
// photograph is refused before it is decoded, keeping the size its frame
// states for its box, from bytes and from a file alike, and at once, where
// decoding it takes a reader's minute. djpeg decodes each of them: they are
// refused for their work, not their form.
TEST(KXQtPictureReaderTest, RefusesAJpegOfMoreScansThanAnyPhotograph) {
    const struct {
        QSize size;
        int scans;
        bool decoded;
    } cases[] = {
        {QSize(64, 48), 10, true},
        {QSize(64, 48), KXQtPictureReader::MaxJpegScans, true},
        {QSize(64, 48), KXQtPictureReader::MaxJpegScans + 1, false},
        {QSize(2400, 1800), 20000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scans);
        const QByteArray bytes = hostile::emptyScansJpeg(c.size, c.scans);
        if (c.scans <= 1000) {
            QByteArray pnm;
            ASSERT_TRUE(peer(QStringLiteral("djpeg"), {QStringLiteral("-pnm")}, bytes, pnm));
            EXPECT_TRUE(pnm.startsWith("P5\n" + QByteArray::number(c.size.width()) + " " +
                                       QByteArray::number(c.size.height())));
        }
        QElapsedTimer timer;
        timer.start();
        KXQtPictureReader reader(bytes);
        EXPECT_EQ(reader.storedSize(), c.size);
        EXPECT_EQ(reader.decodable(), c.decoded);
        const QImage image = reader.read();
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.decoded ? c.size : QSize());
        if (!image.isNull()) {
            EXPECT_NEAR(qGray(image.pixel(c.size.width() / 2, c.size.height() / 2)), 128, 2);
        }
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("scans.jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        KXQtPictureReader fromFile(file.fileName());
        EXPECT_EQ(fromFile.storedSize(), c.size);
        EXPECT_EQ(fromFile.read().isNull(), !c.decoded);
        EXPECT_LT(timer.elapsed(), 10000);
    }
}

// Photographs made progressive by the JPEG tools (cjpeg -progressive in
// colour and in grey, jpegtran -progressive, from Debian's wallpapers) keep far below
// the limit of scans and decode at their own size, as djpeg decodes them.
TEST(KXQtPictureReaderTest, DecodesProgressivePhotographsOfTheJpegTools) {
    // Those of Debian's wallpapers (mate-backgrounds) no larger than the
    // largest picture: larger ones are reduced or refused for their size.
    QStringList photographs;
    const QDir folder(QStringLiteral("/usr/share/backgrounds/mate/nature"));
    for (const QString &name :
         folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        const QSize size = QImageReader(folder.filePath(name)).size();
        if (photographs.size() < 3 && size.isValid() &&
            KXImageData::isAllowedSize(size.width(), size.height())) {
            photographs << folder.filePath(name);
        }
    }
    if (photographs.isEmpty()) {
        GTEST_SKIP() << "no photographs in " << folder.path().toStdString();
    }
    for (const QString &name : photographs) {
        SCOPED_TRACE(name.toStdString());
        QFile photograph(name);
        ASSERT_TRUE(photograph.open(QIODevice::ReadOnly));
        const QByteArray original = photograph.readAll();
        QByteArray pnm;
        ASSERT_TRUE(peer(QStringLiteral("djpeg"), {QStringLiteral("-pnm")}, original, pnm));
        QByteArray fromTran;
        ASSERT_TRUE(
            peer(QStringLiteral("jpegtran"), {QStringLiteral("-progressive")}, original, fromTran));
        QByteArray fromCjpeg;
        ASSERT_TRUE(
            peer(QStringLiteral("cjpeg"),
                 {QStringLiteral("-progressive"), QStringLiteral("-quality"), QStringLiteral("90")},
                 pnm, fromCjpeg));
        QByteArray grey;
        ASSERT_TRUE(peer(QStringLiteral("cjpeg"),
                         {QStringLiteral("-progressive"), QStringLiteral("-grayscale")}, pnm,
                         grey));
        const QImage stated = QImage::fromData(pnm, "PPM");
        ASSERT_FALSE(stated.isNull());
        for (const QByteArray &progressive : {fromTran, fromCjpeg, grey}) {
            KXQtPictureReader reader(progressive);
            reader.decodeWholeWithinBudget();
            const QImage image = reader.read();
            EXPECT_EQ(image.size(), stated.size());
        }
    }
}

// An SVG is parsed whole, and drawn element by element, before anything is
// known of it: one past its budget of bytes or of elements (text and
// painted fills costing the most), or holding a picture the renderer would
// decode itself, is refused before the renderer sees it,
// at once, keeping the size its root states for its box; one within it is
// drawn as before.
TEST(KXQtPictureReaderTest, RefusesAnSvgPastItsBudgetBeforeTheRendererSeesIt) {
    const QByteArray path("<path d=\"M0 0L600 800\" stroke=\"black\" stroke-width=\"3\"/>");
    const QByteArray text("<text x=\"10\" y=\"200\" font-size=\"200\">Quillo</text>");
    const QByteArray filled("<rect width=\"600\" height=\"800\" fill=\"url(#g)\"/>");
    const QByteArray gradient("<defs><linearGradient id=\"g\"><stop offset=\"0\" "
                              "stop-color=\"black\"/><stop offset=\"1\" stop-color=\"white\"/>"
                              "</linearGradient></defs>");
    const QByteArray group("<defs><g id=\"g\"><rect width=\"600\" height=\"800\"/></g></defs>");
    const QByteArray use("<use href=\"#g\"/>");
    const int cost = KXQtPictureReader::MaxSvgCost;
    const int heavy = KXQtPictureReader::SvgHeavyCost;
    const struct {
        const char *what;
        QByteArray bytes;
        bool decoded;
    } cases[] = {
        {"paths within the budget", svgOf(repeated(path, cost - 1)), true},
        {"paths past the budget", svgOf(repeated(path, cost)), false},
        {"200,000 stroked paths (17 MB)", svgOf(repeated(path, 200000)), false},
        {"text within the budget", svgOf(repeated(text, cost / heavy - 1)), true},
        {"text just past the budget", svgOf(repeated(text, cost / heavy + 1)), false},
        {"20,000 text runs at 200 px", svgOf(repeated(text, 20000)), false},
        // Each use draws its group once more: counted as text is.
        {"uses within the budget", svgOf(group + repeated(use, cost / heavy - 2)), true},
        {"uses just past the budget", svgOf(group + repeated(use, cost / heavy + 1)), false},
        {"3,000 full-page gradients", svgOf(gradient + repeated(filled, 3000)), false},
        {"a comment past the bytes", svgOf("<!--" + QByteArray(2 * 1024 * 1024, ' ') + "-->"),
         false},
        // The renderer would decode it itself, whatever size it claims.
        {"an embedded picture",
         svgOf("<image width=\"10\" height=\"10\" href=\"data:image/png;base64," +
               hostile::png(QSize(30000, 30000)).toBase64() + "\"/>"),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer timer;
        timer.start();
        KXQtPictureReader reader(c.bytes);
        reader.decodeWholeWithinBudget();
        EXPECT_EQ(reader.storedSize(), QSize(600, 800));
        EXPECT_EQ(reader.decodable(), c.decoded);
        if (!c.decoded) {
            EXPECT_TRUE(reader.read().isNull());
            EXPECT_LT(timer.elapsed(), 10000);
        }
    }
    // A drawing within it still draws.
    const QImage drawn = KXQtPictureReader::readData(svgOf("<rect width=\"300\" height=\"800\"/>"));
    ASSERT_EQ(drawn.size(), QSize(600, 800));
    EXPECT_LT(qGray(drawn.pixel(100, 400)), 40);
}

// The picture drawer, a process of its own, draws what the toolkit's
// reader drew in the reader's process, pixel for pixel (strokes, fills,
// gradients, a reduction); a drawing whose geometry costs more than
// its limits (one polygon of 100,000 points with a dash pattern, which the
// toolkit's renderer takes gigabytes for) is stopped within them, said to
// have overrun, and answered again from what was kept, without a second
// drawing.
TEST(KXQtPictureReaderTest, DrawsSvgApartAsInTheReadersOwnProcess) {
    const QString drawer = QStringLiteral(QUILLO_BINARY_DIR "/device/program/quillo-svgdraw");
    ASSERT_TRUE(QFile::exists(drawer)) << drawer.toStdString();
    struct DrawCase {
        const char *what;
        QByteArray bytes;
        QSize scaled;
    };
    const QByteArray gradient = "<defs><linearGradient id=\"g\"><stop offset=\"0\" "
                                "stop-color=\"black\"/><stop offset=\"1\" stop-color=\"white\"/>"
                                "</linearGradient></defs>";
    const std::vector<DrawCase> cases = {
        {"strokes and fills",
         svgOf("<rect x=\"10\" y=\"10\" width=\"200\" height=\"300\" fill=\"#404040\"/>"
               "<circle cx=\"300\" cy=\"400\" r=\"120\" fill=\"none\" stroke=\"black\" "
               "stroke-width=\"7\" stroke-dasharray=\"9 4\"/>"),
         QSize()},
        {"a gradient", svgOf(gradient + "<rect width=\"600\" height=\"800\" fill=\"url(#g)\"/>"),
         QSize()},
        {"reduced", svgOf("<path d=\"M0 0L600 800M600 0L0 800\" stroke=\"black\"/>"),
         QSize(150, 200)},
    };
    for (const DrawCase &c : cases) {
        SCOPED_TRACE(c.what);
        HelperPrograms::setSvgDrawer(std::string());
        KXQtPictureReader here(c.bytes);
        if (c.scaled.isValid()) {
            here.setScaledSize(c.scaled);
        }
        const QImage expected = here.read();
        ASSERT_FALSE(expected.isNull());
        HelperPrograms::setSvgDrawer(drawer.toStdString());
        KXQtPictureReader apart(c.bytes);
        if (c.scaled.isValid()) {
            apart.setScaledSize(c.scaled);
        }
        const QImage drawn = apart.read();
        EXPECT_FALSE(apart.overran());
        ASSERT_EQ(drawn.size(), expected.size());
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    QByteArray points;
    for (int i = 0; i < 100000; ++i) {
        points +=
            QByteArray::number(i % 2 == 0 ? 0 : 600) + ',' + QByteArray::number(i * 7 % 800) + ' ';
    }
    const QByteArray polygon = svgOf("<polygon points=\"" + points +
                                     "\" fill=\"none\" stroke=\"black\" stroke-width=\"2\" "
                                     "stroke-dasharray=\"1 1\"/>");
    HelperPrograms::setSvgDrawer(drawer.toStdString());
    QElapsedTimer timer;
    timer.start();
    KXQtPictureReader hostile(polygon);
    EXPECT_TRUE(hostile.read().isNull());
    EXPECT_TRUE(hostile.overran());
    EXPECT_LT(timer.elapsed(), KXQtPictureReader::SvgDrawMilliseconds + 2000);
    timer.restart();
    KXQtPictureReader again(polygon);
    EXPECT_TRUE(again.read().isNull());
    EXPECT_TRUE(again.overran());
    EXPECT_LT(timer.elapsed(), 500);
    HelperPrograms::setSvgDrawer(std::string());
}

// The drawer counts the steps of a drawing's draws before it draws: with
// the time guard out of the way (the board's pace taken a thousand times
// slower), a drawing past its steps (a polygon of 100,000 points stroked in
// dashes, a zigzag of 20,000 points whose stroke crosses itself on every
// row, which took 14 s of the raster engine) still fails at once, by its
// steps, and a drawing of the kind the icon themes hold, at the panel's
// size, is drawn.
// The board's pace taken so many times slower, and the drawer installed,
// while it lives.
struct KXQtPictureReaderPace {
    KXQtPictureReaderPace(int factor, const QString &drawer) {
        BoardPace::setFactor(factor);
        HelperPrograms::setSvgDrawer(drawer.toStdString());
    }
    ~KXQtPictureReaderPace() {
        BoardPace::setFactor(BoardPace::Device);
        HelperPrograms::setSvgDrawer(std::string());
    }
};

TEST(KXQtPictureReaderTest, SvgPastItsDrawingStepsFailsByThemNotByTheTime) {
    const QString drawer = QStringLiteral(QUILLO_BINARY_DIR "/device/program/quillo-svgdraw");
    ASSERT_TRUE(QFile::exists(drawer)) << drawer.toStdString();
    const auto zigzag = [](int count, const char *stroke) {
        QByteArray points;
        for (int i = 0; i < count; ++i) {
            points += QByteArray::number(i % 2 == 0 ? 0 : 600) + ',' +
                      QByteArray::number(i * 7 % 800) + ' ';
        }
        // A comment of its own: nothing an earlier drawing kept answers it.
        return svgOf("<!-- counted in steps --><polygon points=\"" + points +
                     "\" fill=\"none\" stroke=\"black\" stroke-width=\"2\" " + stroke + "/>");
    };
    const KXQtPictureReaderPace pace(1000, drawer);
    const struct {
        const char *what;
        QByteArray bytes;
    } hostile[] = {
        {"100,000 points in dashes", zigzag(100000, "stroke-dasharray=\"1 1\"")},
        {"20,000 points crossing every row", zigzag(20000, "")},
    };
    for (const auto &c : hostile) {
        SCOPED_TRACE(c.what);
        QElapsedTimer timer;
        timer.start();
        KXQtPictureReader reader(c.bytes);
        EXPECT_TRUE(reader.read().isNull());
        EXPECT_TRUE(reader.overran());
        EXPECT_LT(timer.elapsed(), 1500);
    }
    QByteArray icon("<defs><linearGradient id=\"shade\"><stop offset=\"0\" stop-color=\"#fff\"/>"
                    "<stop offset=\"1\" stop-color=\"#555\"/></linearGradient></defs>"
                    "<rect x=\"20\" y=\"20\" width=\"560\" height=\"760\" rx=\"40\" "
                    "fill=\"url(#shade)\" stroke=\"#222\" stroke-width=\"8\"/>");
    for (int i = 0; i < 200; ++i) {
        const QByteArray x = QByteArray::number(60 + i % 10 * 48);
        const QByteArray y = QByteArray::number(80 + i / 10 * 32);
        icon += "<path d=\"M" + x + " " + y +
                "c10 -20 30 -20 40 0s-10 20 -20 24z\" fill=\"#333\" "
                "stroke=\"#000\" stroke-width=\"1.5\" stroke-dasharray=\"4 2\"/>";
    }
    icon += "<text x=\"60\" y=\"760\" font-size=\"40\">Quillo</text>";
    KXQtPictureReader real(svgOf(icon));
    const QImage drawn = real.read();
    EXPECT_FALSE(real.overran());
    EXPECT_EQ(drawn.size(), QSize(600, 800));
}

// What the drawer made is kept for the size it was drawn at: the same
// picture asked for at another size (a thumbnail after the picture shown
// whole, and the other way round, each more than once) gets its pixels at
// that size, those the reader's own process draws there.
TEST(KXQtPictureReaderTest, SvgDrawnApartIsKeptForEachSizeAlone) {
    const QString drawer = QStringLiteral(QUILLO_BINARY_DIR "/device/program/quillo-svgdraw");
    ASSERT_TRUE(QFile::exists(drawer)) << drawer.toStdString();
    // A drawing no other test draws, so that nothing kept before answers it.
    const QByteArray bytes =
        svgOf("<!-- kept for each size --><rect x=\"0\" y=\"0\" width=\"300\" height=\"400\"/>"
              "<path d=\"M0 800L600 0\" stroke=\"black\" stroke-width=\"9\"/>");
    const QSize sizes[] = {QSize(), QSize(150, 200), QSize(), QSize(150, 200), QSize(60, 80)};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(size.isValid() ? size.width() : 0);
        HelperPrograms::setSvgDrawer(std::string());
        KXQtPictureReader here(bytes);
        if (size.isValid()) {
            here.setScaledSize(size);
        }
        const QImage expected = here.read();
        ASSERT_EQ(expected.size(), size.isValid() ? size : QSize(600, 800));
        HelperPrograms::setSvgDrawer(drawer.toStdString());
        KXQtPictureReader apart(bytes);
        if (size.isValid()) {
            apart.setScaledSize(size);
        }
        const QImage drawn = apart.read();
        ASSERT_EQ(drawn.size(), expected.size());
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    HelperPrograms::setSvgDrawer(std::string());
}
