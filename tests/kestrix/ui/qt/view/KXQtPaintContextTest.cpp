#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <QFile>
#include <QFontMetrics>
#include <QPixmap>
#include <QTemporaryDir>

#include "CharWidthTable.h"
#include "KXCharWidthCache.h"
#include "KXCharWidthTables.h"
#include "KXQtFSManager.h"
#include "KXQtImageData.h"
#include "KXQtPaintContext.h"
#include "QtViewTestSupport.h"

using qtviewtest::FAMILY;

namespace {

int contentsMode() {
    return KXViewHooks::CONTENTS_MODE;
}
int bookTextMode() {
    return 1;
}

class KXQtPaintContextTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(qtviewtest::ensureApplication()); }

    QImage canvas() const {
        return context.pixmap()->toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The device's state as the reading application and window keep it.
    void installDevice(int size, int index) {
        fontSize = size;
        fontIndex = index;
        KXViewHooks &hooks = KXViewHooks::installed();
        hooks.fontSize = &fontSize;
        hooks.fontIndex = &fontIndex;
        hooks.charWidths = tables.get();
        hooks.applicationMode = &bookTextMode;
    }

    static QFont font(int size, bool bold = false, bool italic = false) {
        QFont f(FAMILY);
        f.setPixelSize(size);
        f.setWeight(bold ? QFont::Bold : QFont::Normal);
        f.setItalic(italic);
        return f;
    }

    qtviewtest::HooksGuard guard;
    KXQtPaintContext context;
    std::unique_ptr<KXCharWidthTables> tables = std::make_unique<KXCharWidthTables>();
    int fontSize = 0;
    int fontIndex = 0;
};

std::string utf8(const QString &text) {
    return text.toUtf8().toStdString();
}

bool isBlack(QRgb pixel) {
    return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

} // namespace

TEST_F(KXQtPaintContextTest, CanvasFollowsSetSize) {
    EXPECT_EQ(context.pixmap(), nullptr);
    EXPECT_EQ(context.width(), 0);
    EXPECT_EQ(context.height(), 0);
    // Drawing without a canvas draws nothing and is harmless.
    context.clear(KXColor(1, 2, 3));
    context.fillRectangle(0, 0, 5, 5);
    context.drawLine(0, 0, 5, 5);
    context.drawString(0, 10, "abc", 3, false);
    context.setColor(KXColor(0, 0, 0));

    context.setSize(0, 10);
    EXPECT_EQ(context.pixmap(), nullptr);
    context.setSize(30, 20);
    ASSERT_NE(context.pixmap(), nullptr);
    EXPECT_EQ(context.width(), 30);
    EXPECT_EQ(context.height(), 20);
    const QPixmap *first = context.pixmap();
    context.setSize(30, 20);
    EXPECT_EQ(context.pixmap(), first);
    context.setSize(20, 30);
    EXPECT_EQ(context.width(), 20);
    EXPECT_EQ(context.height(), 30);
    context.setSize(-1, 30);
    EXPECT_EQ(context.pixmap(), nullptr);
    EXPECT_EQ(context.width(), 0);
}

TEST_F(KXQtPaintContextTest, FontRequestWaitsForTheCanvas) {
    context.setFont(FAMILY, 24, false, false);
    EXPECT_EQ(context.descent(), 0); // the metrics are not touched yet
    context.setSize(50, 50);
    EXPECT_EQ(context.descent(), QFontMetrics(font(24)).descent());
    EXPECT_EQ(context.stringHeight(), 26);
    EXPECT_EQ(context.metricsStringWidth("Hello", 5, false),
              QFontMetrics(font(24)).horizontalAdvance("Hello"));

    // A new canvas (a turn of the widget) keeps the font in use.
    context.setSize(60, 40);
    EXPECT_EQ(context.metricsStringWidth("Hello", 5, false),
              QFontMetrics(font(24)).horizontalAdvance("Hello"));
}

// A space is measured as the words beside it are, in the face and size they
// are drawn in: the book's size (DevFontSize) alone does not decide it.
TEST_F(KXQtPaintContextTest, SpaceIsMeasuredAsTheWordsAre) {
    context.setSize(50, 50);
    tables->families[0] = FAMILY;
    struct Case {
        int size;
        int tabled;
    };
    // The sizes whose text is not taller than 40 pixels in this family.
    const Case cases[] = {{32, 9}, {28, 8}, {24, 7}, {20, 6}};
    for (const Case &c : cases) {
        tables->setWidth(0, KXCharWidthTables::sizeRow(c.size), u' ', c.tabled);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        // Whatever the book's size, the drawn size's row answers.
        installDevice(c.size == 24 ? 40 : 24, 0);
        context.setFont(FAMILY, c.size, false, false);
        EXPECT_EQ(context.spaceWidth(), c.tabled);
        const std::string words = "A A";
        EXPECT_EQ(context.stringWidth(words.data(), 3, false),
                  2 * context.stringWidth("A", 1, false) + context.spaceWidth());
    }

    // Bold, a tall font, the contents view, a size between the steps and a
    // family the tables were not measured with go by the font metrics.
    struct MetricsCase {
        const char *what;
        int size;
        bool bold;
        bool contents;
        const char *family;
    };
    const MetricsCase metricsCases[] = {
        {"bold", 24, true, false, FAMILY},
        {"tall", 48, false, false, FAMILY},
        {"contents", 24, false, true, FAMILY},
        {"between the steps", 26, false, false, FAMILY},
        {"another family", 24, false, false, "DejaVu Serif"},
    };
    for (const MetricsCase &c : metricsCases) {
        SCOPED_TRACE(c.what);
        installDevice(24, 0);
        if (c.contents) {
            KXViewHooks::installed().applicationMode = &contentsMode;
        }
        context.setFont(c.family, c.size, c.bold, false);
        QFont drawn = font(c.size, c.bold);
        drawn.setFamily(QString::fromLatin1(c.family));
        EXPECT_EQ(context.spaceWidth(), QFontMetrics(drawn).horizontalAdvance(' '));
        // Asked again, and after the font changes and comes back, alike.
        EXPECT_EQ(context.spaceWidth(), QFontMetrics(drawn).horizontalAdvance(' '));
        context.setFont(FAMILY, 48, !c.bold, false);
        context.setFont(c.family, c.size, c.bold, false);
        EXPECT_EQ(context.spaceWidth(), QFontMetrics(drawn).horizontalAdvance(' '));
    }
}

TEST_F(KXQtPaintContextTest, HeightByDeviceState) {
    context.setSize(50, 50);
    context.setFont(FAMILY, 24, false, false);
    installDevice(24, 0);
    EXPECT_EQ(context.stringHeight(), 26);
    KXViewHooks::installed().applicationMode = &contentsMode;
    context.setFont(FAMILY, 18, false, false);
    EXPECT_EQ(context.stringHeight(), 26);
    context.setFont(FAMILY, 48, false, false);
    KXViewHooks::installed().applicationMode = &bookTextMode;
    EXPECT_EQ(context.stringHeight(), 50);
}

// The device measures book text by the tables of the font it is drawn in,
// at the size it is drawn at; ideographs are square.
TEST_F(KXQtPaintContextTest, StringWidthReadsTheDeviceTables) {
    context.setSize(50, 50);
    const int LATIN_A = u'A';
    tables->setWidth(2, 4, u'\u0416', 13); // Cyrillic Zhe, font 2 at 24
    tables->setWidth(0, 2, LATIN_A, 21);
    tables->setWidth(0, 4, LATIN_A, 14);
    tables->setWidth(2, 4, LATIN_A, 15);
    tables->setWidth(4, 5, u'\u3001', 17); // ideographic comma, font 4 at 20
    tables->setWidth(1, 5, u'\uFF01', 19); // full-width !, font 1 at 20
    tables->setWidth(3, 2, u'\u2014', 12); // em dash, font 3 at 32
    tables->setWidth(0, 3, u'\u03A9', 11); // Omega, font 0 at 28
    for (std::string &family : tables->families) {
        family = FAMILY;
    }
    const QFontMetrics metrics(font(24));

    struct Case {
        int size, index;
        QString text;
        int expected;
    };
    const Case cases[] = {
        {32, 0, QString::fromUtf8("一二三"), 96},
        {24, 2, QString::fromUtf8("Ж"), 13},
        {24, 2, QString::fromUtf8("AЖA"), 15 + 13 + 15},
        {24, 0, QString::fromUtf8("A"), 14},
        {32, 0, QString::fromUtf8("A一"), 21 + 32},
        {20, 4, QString::fromUtf8("、"), 17},
        {20, 1, QString::fromUtf8("！"), 19},
        {32, 3, QString::fromUtf8("—"), 12},
        {28, 0, QString::fromUtf8("Ω"), 11},
        {24, 0, QString::fromUtf8("A€"), 14 + metrics.horizontalAdvance(QChar(0x20AC))},
        {24, 0, QString::fromUtf8("😀"),
         metrics.horizontalAdvance(QChar(0xD83D)) + metrics.horizontalAdvance(QChar(0xDE00))},
        {24, 0, QString(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.index << " " << utf8(c.text));
        // The book's size (DevFontSize) is another step: the font drawn decides.
        installDevice(c.size == 24 ? 40 : 24, c.index);
        context.setFont(FAMILY, c.size, false, false);
        const std::string bytes = utf8(c.text);
        EXPECT_EQ(context.stringWidth(bytes.data(), int(bytes.size()), false), c.expected);
        EXPECT_EQ(context.stringWidth(bytes.data(), int(bytes.size()), true), c.expected);
    }
}

// Bold, italic, tall fonts and the contents view go by the font metrics.
TEST_F(KXQtPaintContextTest, StringWidthFallsBackToMetrics) {
    context.setSize(50, 50);
    tables->setWidth(0, 4, u'A', 3);
    const std::string text = "AA一Ж";
    const int length = int(text.size());
    struct Case {
        const char *what;
        int size;
        bool bold, italic, contents, noTables;
        const char *family;
        int index;
    };
    // Words the tables do not describe: a size between the steps (the book's
    // size a step or not: an unset factory size once measured 26-pixel text
    // with the 40-pixel row), a family other than the one measured (the
    // factory settings name no device font), a font index outside them.
    const Case cases[] = {
        {"bold", 24, true, false, false, false, FAMILY, 0},
        {"italic", 24, false, true, false, false, FAMILY, 0},
        {"tall", 48, false, false, false, false, FAMILY, 0},
        {"contents", 24, false, false, true, false, FAMILY, 0},
        {"no tables", 24, false, false, false, true, FAMILY, 0},
        {"between the steps", 26, false, false, false, false, FAMILY, 0},
        {"another family", 24, false, false, false, false, "DejaVu Serif", 0},
        {"no such font index", 24, false, false, false, false, FAMILY, 7},
    };
    tables->families[0] = FAMILY;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        installDevice(c.size == 26 ? 26 : 24, c.index);
        if (c.contents) {
            KXViewHooks::installed().applicationMode = &contentsMode;
        }
        if (c.noTables) {
            KXViewHooks::installed().charWidths = nullptr;
        }
        context.setFont(c.family, c.size, c.bold, c.italic);
        QFont drawn = font(c.size, c.bold, c.italic);
        drawn.setFamily(QString::fromLatin1(c.family));
        const int expected = QFontMetrics(drawn).horizontalAdvance(QString::fromUtf8(text.c_str()));
        EXPECT_EQ(context.metricsStringWidth(text.data(), length, false), expected);
        EXPECT_EQ(context.stringWidth(text.data(), length, false), expected);
        EXPECT_NE(expected, 3 + 3 + 24 + 0);
    }
}

// Words the font metrics measure come in the width of the font in use,
// measured again or not, in whatever order the fonts take turns: a page sets
// a heading's words, an italic passage's and a bold word's by turns, and
// the same word in each of them.
TEST_F(KXQtPaintContextTest, MetricsWidthsFollowTheFontInUse) {
    context.setSize(50, 50);
    struct Font {
        const char *family;
        int size;
        bool bold, italic;
    };
    const Font fonts[] = {
        {FAMILY, 26, false, false}, {FAMILY, 26, false, true},
        {FAMILY, 26, true, false},  {FAMILY, 40, true, true},
        {FAMILY, 30, false, false}, {"Liberation Serif", 26, false, false},
    };
    const char *const words[] = {"Wall",          "minimum",          "the",
                                 "Caf\u00e9",     "na\u00efve\u2014", "WAVE",
                                 "A\u21a9\ufe0e", "\u4e2d\u6587",     "x"};
    for (int round = 0; round < 3; ++round) {
        for (const Font &f : fonts) {
            context.setFont(f.family, f.size, f.bold, f.italic);
            QFont drawn = font(f.size, f.bold, f.italic);
            drawn.setFamily(QString::fromLatin1(f.family));
            const QFontMetrics metrics(drawn);
            for (const char *word : words) {
                SCOPED_TRACE(testing::Message() << f.family << " " << f.size << " " << f.bold
                                                << f.italic << " " << word << " " << round);
                EXPECT_EQ(context.metricsStringWidth(word, int(std::strlen(word)), false),
                          metrics.horizontalAdvance(QString::fromUtf8(word)));
            }
        }
    }
}

// A character outside the tables that some font claims measures alike
// whatever fallbacks are loaded, so it leaves the row's fallbacks unloaded
// (loading them costs a tenth of a short book's layout); one no font
// claims, which would measure in whichever are loaded, loads them first.
TEST_F(KXQtPaintContextTest, OnlyACharacterNoFontClaimsLoadsTheRowsFallbacks) {
    context.setSize(50, 50);
    installDevice(24, 0);
    KXViewHooks::installed().charWidths = &CharWidthTable;
    const int row = KXCharWidthTables::sizeRow(24);
    context.setFont(FAMILY, 24, false, false);
    const QFontMetrics metrics(font(24));
    struct Case {
        const char *text;
        bool loads;
    };
    const Case cases[] = {
        {"a\u21a9\ufe0e", false}, // a return arrow and a variation selector
        {"\u2fe0b", true},        // unassigned
        {"\u05e9\u05dc", true},   // Hebrew, set in a font engine of its own
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The row as a book opening leaves it.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(measureCharWidths(0, FAMILY));
        testing::internal::GetCapturedStdout();
        const QString text = QString::fromUtf8(c.text);
        int expected = 0;
        for (const QChar ch : text) {
            expected += KXCharWidthTables::column(ch.unicode()) >= 0
                            ? CharWidthTable.width(0, row, ch.unicode())
                            : metrics.horizontalAdvance(ch);
        }
        EXPECT_FALSE(charWidthRowReady(0, row));
        EXPECT_EQ(context.stringWidth(c.text, int(std::strlen(c.text)), false), expected);
        EXPECT_EQ(charWidthRowReady(0, row), c.loads);
    }
}

// What the paint context keeps of its fonts in the width cache of the book's
// font, as the programs install it, is what the font metrics give: a later
// context reads it back from the file alike.
TEST_F(KXQtPaintContextTest, FontMetricsKeptForLaterRunsAreTheMeasuredOnes) {
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new KXQtFSManager());
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string savedFolder = KXCharWidthCache::folder();
    const int savedBookFont = BookFontIndex;
    KXCharWidthCache::setFolder(folder.path().toStdString() + "/widths");
    installDevice(24, 0);
    KXViewHooks::installed().charWidths = &CharWidthTable;
    BookFontIndex = 0;
    struct Case {
        int size;
        bool bold;
        bool italic;
        const char *word;
    };
    const Case cases[] = {
        {24, true, false, "Heading"}, {24, false, true, "quoth"}, {26, false, false, "between"},
        {48, false, false, "Tall"},   {20, true, true, "AVAST"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        testing::internal::CaptureStdout();
        ASSERT_TRUE(measureCharWidths(0, FAMILY));
        testing::internal::GetCapturedStdout();
        KXQtPaintContext later;
        later.setSize(50, 50);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.word) + " pass " + std::to_string(pass));
            later.setFont(FAMILY, c.size, c.bold, c.italic);
            const QFontMetrics metrics(font(c.size, c.bold, c.italic));
            EXPECT_EQ(later.descent(), metrics.descent());
            EXPECT_EQ(later.stringWidth(c.word, int(std::strlen(c.word)), false),
                      metrics.horizontalAdvance(QString::fromLatin1(c.word)));
        }
        if (pass == 0) {
            saveCharWidthTables();
            QFile file(folder.path() + "/widths/widths.cache");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            for (const Case &c : cases) {
                EXPECT_TRUE(bytes.contains(c.word)) << c.word;
            }
        }
    }
    KXCharWidthCache::setFolder(savedFolder);
    testing::internal::CaptureStdout();
    measureCharWidths(0, FAMILY); // leaves no cache of the folder gone
    testing::internal::GetCapturedStdout();
    BookFontIndex = savedBookFont;
}

// A line laid out with the device widths is drawn where they put it.
TEST_F(KXQtPaintContextTest, DrawsWordsWhereTheTablesPlaceThem) {
    context.setSize(200, 40);
    context.clear(KXColor(255, 255, 255));
    context.setColor(KXColor(0, 0, 0));
    context.setFont(FAMILY, 24, false, false);
    installDevice(24, 0);
    tables->families[0] = FAMILY;
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        tables->setWidth(0, 4, c, 30); // wider than any glyph of the font
    }
    tables->setWidth(0, 4, u' ', 5);
    const std::string first = "ii";
    const std::string second = "l";
    const int x = context.stringWidth(first.data(), 2, false) + context.spaceWidth();
    EXPECT_EQ(x, 65);
    context.drawString(0, 30, first.data(), 2, false);
    context.drawString(x, 30, second.data(), 1, false);
    const QImage image = canvas();
    int inkBefore = 0;
    int inkAfter = 0;
    for (int y = 0; y < 40; ++y) {
        for (int i = 0; i < 200; ++i) {
            if (qGray(image.pixel(i, y)) < 128) {
                (i < 60 ? inkBefore : inkAfter) += (i >= 30 && i < 65) ? 1000 : 1;
            }
        }
    }
    EXPECT_GT(inkBefore, 0);
    EXPECT_GT(inkAfter, 0);
    EXPECT_LT(inkBefore, 1000) << "ink between the words";
    EXPECT_LT(inkAfter, 1000);
}

// The canvas is made at the first drawing: a font, pen and fill set on the
// sized context before it, and what was measured in them, hold for what it
// then draws, as on a canvas drawn on from the start.
TEST_F(KXQtPaintContextTest, StateSetBeforeTheFirstDrawingHoldsOnTheCanvas) {
    const auto draw = [](KXQtPaintContext &target, bool drawnFirst) {
        target.setSize(120, 40);
        if (drawnFirst) {
            target.clear(KXColor(255, 255, 255));
        }
        target.setFont(FAMILY, 24, true, false);
        target.setColor(KXColor(0, 0, 0));
        target.setFillColor(KXColor(0, 0, 255), KXPaintContext::HALF_FILL);
        const int width = target.metricsStringWidth("Hello", 5, false);
        if (!drawnFirst) {
            target.clear(KXColor(255, 255, 255));
        }
        target.drawString(2, 30, "Hello", 5, false);
        target.fillRectangle(100, 0, 119, 39);
        return std::make_pair(width,
                              target.pixmap()->toImage().convertToFormat(QImage::Format_RGB32));
    };
    KXQtPaintContext drawnFirst;
    const auto expected = draw(drawnFirst, true);
    const auto lazy = draw(context, false);
    EXPECT_EQ(lazy.first, QFontMetrics(font(24, true)).horizontalAdvance("Hello"));
    EXPECT_EQ(lazy.first, expected.first);
    EXPECT_EQ(lazy.second, expected.second);
    int ink = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            ink += isBlack(lazy.second.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 50);
    int blue = 0; // a half-tone: every other pixel of the 20 x 40 rectangle
    for (int y = 0; y < 40; ++y) {
        for (int x = 100; x < 120; ++x) {
            blue += lazy.second.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_EQ(blue, 400);
}

TEST_F(KXQtPaintContextTest, RectanglesLinesAndCircles) {
    context.setSize(40, 40);
    context.clear(KXColor(255, 255, 255));
    context.setColor(KXColor(0, 0, 0));
    context.setFillColor(KXColor(0, 0, 0));
    context.fillRectangle(10, 20, 5, 8);
    QImage image = canvas();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x <= 10 && y >= 8 && y <= 20;
            ASSERT_EQ(isBlack(image.pixel(x, y)), inside) << x << "," << y;
        }
    }

    context.clearRectangle(6, 9, 7, 10);
    image = canvas();
    EXPECT_EQ(image.pixel(6, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(7, 10), qRgb(255, 255, 255));
    EXPECT_TRUE(isBlack(image.pixel(8, 10)));

    context.clear(KXColor(255, 255, 255));
    context.drawLine(2, 30, 30, 30);
    context.drawLine(35, 2, 35, 2); // a single point
    image = canvas();
    EXPECT_TRUE(isBlack(image.pixel(2, 30)));
    EXPECT_TRUE(isBlack(image.pixel(30, 30)));
    EXPECT_FALSE(isBlack(image.pixel(31, 30)));
    EXPECT_FALSE(isBlack(image.pixel(1, 30)));
    EXPECT_TRUE(isBlack(image.pixel(35, 2)));

    context.clear(KXColor(255, 255, 255));
    context.setColor(KXColor(255, 0, 0));
    context.setFillColor(KXColor(0, 0, 255));
    context.drawFilledCircle(20, 20, 10);
    image = canvas();
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(qRed(image.pixel(10, 20)), 255);
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
}

TEST_F(KXQtPaintContextTest, HalftoneFillAndDashedLines) {
    context.setSize(20, 20);
    context.clear(KXColor(255, 255, 255));
    context.setFillColor(KXColor(0, 0, 0), KXPaintContext::HALF_FILL);
    context.fillRectangle(0, 0, 19, 9);
    context.setColor(KXColor(0, 0, 0), 7); // any style but 0 is dashed
    context.drawLine(0, 15, 19, 15);
    const QImage image = canvas();
    int black = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            black += isBlack(image.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(black, 100);
    int dashes = 0;
    for (int x = 0; x < 20; ++x) {
        dashes += isBlack(image.pixel(x, 15)) ? 1 : 0;
    }
    EXPECT_GT(dashes, 2);
    EXPECT_LT(dashes, 20);
}

TEST_F(KXQtPaintContextTest, ImagesHangFromTheirBottomLeftCorner) {
    context.setSize(400, 400);
    context.clear(KXColor(255, 255, 255));
    KXQtImageData tall;
    tall.init(5, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 5; ++x) {
            tall.setPosition(x, y);
            tall.setPixel(0, 0, 0);
        }
    }
    context.drawImage(10, 100, tall);
    QImage image = canvas();
    EXPECT_FALSE(isBlack(image.pixel(10, 69)));
    EXPECT_TRUE(isBlack(image.pixel(10, 70)));
    EXPECT_TRUE(isBlack(image.pixel(14, 99)));
    EXPECT_FALSE(isBlack(image.pixel(10, 100)));
    EXPECT_FALSE(isBlack(image.pixel(15, 80)));

    // 300 x 200 in a 150 x 150 box: 150 x 100, top row at y - 100.
    KXQtImageData wide;
    wide.init(300, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            wide.setPosition(x, y);
            wide.setPixel(0, 0, 0);
        }
    }
    context.clear(KXColor(255, 255, 255));
    context.drawScaledImage(50, 300, wide, 150, 150, KXPaintContext::SCALE_FIT_TO_BOX);
    image = canvas();
    EXPECT_TRUE(isBlack(image.pixel(50, 200)));
    EXPECT_TRUE(isBlack(image.pixel(199, 299)));
    EXPECT_FALSE(isBlack(image.pixel(50, 199)));
    EXPECT_FALSE(isBlack(image.pixel(200, 250)));
    EXPECT_FALSE(isBlack(image.pixel(100, 300)));

    // Image data without a picture, or not the toolkit's, draws nothing.
    context.clear(KXColor(255, 255, 255));
    KXQtImageData empty;
    context.drawImage(10, 100, empty);
    context.drawScaledImage(10, 100, empty, 50, 50, KXPaintContext::SCALE_KEEP_SIZE);
    image = canvas();
    EXPECT_EQ(image.pixel(10, 99), qRgb(255, 255, 255));
}

TEST_F(KXQtPaintContextTest, FontFamilies) {
    EXPECT_EQ(context.realFontFamilyName(FAMILY), FAMILY);
    EXPECT_FALSE(context.realFontFamilyName("No Such Family Anywhere").empty());
    const std::vector<std::string> &families = context.fontFamilies();
    ASSERT_FALSE(families.empty());
    EXPECT_NE(std::find(families.begin(), families.end(), FAMILY), families.end());
    EXPECT_EQ(std::count(families.begin(), families.end(), KXQtPaintContext::DEFAULT_FAMILY), 1);
    EXPECT_EQ(&context.fontFamilies(), &families);
}

TEST_F(KXQtPaintContextTest, FactoryMakesAToolkitContext) {
    std::unique_ptr<KXPaintContext> made(createQtPaintContext());
    EXPECT_NE(dynamic_cast<KXQtPaintContext *>(made.get()), nullptr);
}
