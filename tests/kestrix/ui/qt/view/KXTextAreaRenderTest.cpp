#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <QFontMetricsF>

#include "CharWidthTable.h"
#include "KXPageHooks.h"
#include "KXQtFSManager.h"
#include "KXQtPaintContext.h"
#include "KXTextAreaController.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextPlainModel.h"
#include "KXTextStyle.h"
#include "KXTextStyleRegistry.h"
#include "KXViewHooks.h"
#include "QtViewTestSupport.h"
#include "ScratchFolder.h"

// One page laid out and painted by the engine on the toolkit's paint
// context, off screen, then checked pixel by pixel through a PNG file.

namespace {

// One face at one size, its other answers fixed: the justified page of the
// first test, or the left-aligned lines of the word-gap test, which are never
// stretched.
class RenderStyle : public KXTextStyle {
public:
    RenderStyle(std::string family, int size, bool bold, int alignment, std::int16_t after,
                double spacing)
        : myFamily(std::move(family)), mySize(size), myBold(bold), myAlignment(alignment),
          myAfter(after), mySpacing(spacing) {}
    bool isDecorated() const override { return false; }
    const std::string &fontFamily() const override { return myFamily; }
    int fontSize() const override { return mySize; }
    bool bold() const override { return myBold; }
    bool italic() const override { return false; }
    const std::string &colorName() const override { return RegularTextColor; }
    std::int16_t spaceBefore(const KXTextStyleMetrics &) const override { return 0; }
    std::int16_t spaceAfter(const KXTextStyleMetrics &) const override { return myAfter; }
    std::int16_t leftIndent(const KXTextStyleMetrics &, bool) const override { return 0; }
    std::int16_t rightIndent(const KXTextStyleMetrics &, bool) const override { return 0; }
    std::int16_t firstLineIndentDelta(const KXTextStyleMetrics &) const override { return 0; }
    int verticalShift() const override { return 0; }
    int alignment() const override { return myAlignment; }
    double lineSpace() const override { return mySpacing; }
    bool allowHyphenations() const override { return false; }

private:
    const std::string myFamily;
    const int mySize;
    const bool myBold;
    const int myAlignment;
    const std::int16_t myAfter;
    const double mySpacing;
};

class RenderProperties : public KXTextArea::Properties {
public:
    explicit RenderProperties(KXTextStyle *base) : style(base) {}
    KXSharedPtr<KXTextStyle> baseStyle() const override { return style; }
    KXColor color(const std::string &) const override { return KXColor(0, 0, 0); }
    bool isSelectionEnabled() const override { return false; }

    KXSharedPtr<KXTextStyle> style;
};

bool isWhite(QRgb pixel) {
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

// Non-white pixels inside [x0, x1] x [y0, y1].
int inkIn(const QImage &image, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y) {
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x) {
            ink += isWhite(image.pixel(x, y)) ? 0 : 1;
        }
    }
    return ink;
}

const char *const TEXT =
    "It was a bright cold day in April, and the clocks were striking thirteen. The hallway "
    "smelt of boiled cabbage and old rag mats. At one end of it a coloured poster, too large "
    "for indoor display, had been tacked to the wall.";

} // namespace

TEST(KXTextAreaRenderTest, PageIsDrawnInsideItsMargins) {
    ASSERT_TRUE(qtviewtest::ensureApplication());
    qtviewtest::HooksGuard guard;
    // The style registry reads its options through the file system.
    const bool ownManager = !KXFSManager::hasInstance();
    if (ownManager) {
        KXFSManager::installInstance(new KXQtFSManager());
    }
    KXTextStyleRegistry &registry = KXTextStyleRegistry::instance();
    const bool hyphenation = registry.autoHyphenationOption.value();
    registry.autoHyphenationOption.setValue(false);
    KXTextParagraphCursorCache::clear();

    KXQtPaintContext context;
    context.setSize(600, 800);
    context.clear(KXColor(255, 255, 255));

    KXSharedPtr<KXTextModel> model(new KXTextPlainModel("en", 4096));
    for (int i = 0; i < 4; ++i) {
        static_cast<KXTextPlainModel &>(*model).createParagraph(0);
        model->appendTextEntry(TEXT);
    }

    constexpr int left = 30;
    constexpr int top = 40;
    constexpr int right = 570;
    constexpr int bottom = 760;
    RenderProperties properties(
        new RenderStyle(qtviewtest::FAMILY, 20, false, ALIGN_JUSTIFY, 6, 1.2));
    {
        KXTextAreaController area(context, properties);
        area.hOffset = left;
        area.vOffset = top;
        area.width = right - left;
        area.height = bottom - top;
        area.setModel(model);
        ASSERT_TRUE(area.preparePage());
        area.paint();
        ASSERT_GE(area.lineInfos.size(), 8u);
        ASSERT_FALSE(area.elementAreas.empty());

        // A file of this run's own: two runs of the program at once (its
        // shards, a second order) would write and read each other's page.
        const std::string folder = ScratchFolder::make("text-area-page");
        ASSERT_FALSE(folder.empty());
        const QString path = QDir(QString::fromStdString(folder)).filePath("page.png");
        ASSERT_TRUE(context.pixmap()->toImage().save(path, "PNG"));
        QImage page;
        ASSERT_TRUE(page.load(path));
        page = page.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(page.size(), QSize(600, 800));

        // Every word leaves ink inside its box; the margins and the rows
        // below the last line stay white.
        for (const KXTextElementArea &a : area.elementAreas) {
            EXPECT_GT(inkIn(page, a.XStart + left, a.YStart + top, a.XEnd + left, a.YEnd + top), 0)
                << a.ParagraphIndex << ":" << a.ElementIndex;
            EXPECT_LE(a.XEnd + left, right);
        }
        EXPECT_EQ(inkIn(page, 0, 0, 599, top - 1), 0);
        EXPECT_EQ(inkIn(page, 0, 0, left - 1, 799), 0);
        EXPECT_EQ(inkIn(page, right + 1, 0, 599, 799), 0);
        int pageBottom = 0;
        for (const KXTextElementArea &a : area.elementAreas) {
            pageBottom = std::max(pageBottom, a.YEnd + top);
        }
        EXPECT_EQ(inkIn(page, 0, pageBottom + 1, 599, 799), 0);

        // Justified: a full line of the first paragraph reaches the right
        // edge of the area.
        int lastOfFirstLine = 0;
        for (const KXTextElementArea &a : area.elementAreas) {
            if (a.YStart == area.elementAreas[0].YStart) {
                lastOfFirstLine = std::max(lastOfFirstLine, a.XEnd);
            }
        }
        EXPECT_EQ(lastOfFirstLine, area.width - 1);
    }
    KXTextParagraphCursorCache::clear();
    registry.autoHyphenationOption.setValue(hyphenation);
    if (ownManager) {
        KXFSManager::deleteInstance();
    }
}

namespace {

// The first inked column of each run of inked columns, left to right.
std::vector<int> inkRunStarts(const QImage &image) {
    std::vector<int> starts;
    bool inked = false;
    for (int x = 0; x < image.width(); ++x) {
        bool column = false;
        for (int y = 0; y < image.height() && !column; ++y) {
            column = qGray(image.pixel(x, y)) < 160;
        }
        if (column && !inked) {
            starts.push_back(x);
        }
        inked = column;
    }
    return starts;
}

int bookTextModeForGaps() {
    return 1;
}
int contentsModeForGaps() {
    return KXViewHooks::CONTENTS_MODE;
}

} // namespace

// On a line that is not stretched (a paragraph's last, a heading, a
// contents line) two words stand one space of their face apart, the space
// the face itself advances: in the five reading fonts, at every text size
// of the reading menu, measured by the width tables as book text is, by the
// font metrics as bold text and the contents are. Two words of one letter
// are drawn alike, so their ink lies the letter's and the space's advance
// apart.
TEST(KXTextAreaRenderTest, WordsOfAnUnstretchedLineStandTheFaceSpaceApart) {
    ASSERT_TRUE(qtviewtest::ensureApplication());
    qtviewtest::HooksGuard guard;
    const KXPageHooks savedPages = KXPageHooks::installed();
    const bool ownManager = !KXFSManager::hasInstance();
    if (ownManager) {
        KXFSManager::installInstance(new KXQtFSManager());
    }
    KXTextStyleRegistry &registry = KXTextStyleRegistry::instance();
    const bool hyphenation = registry.autoHyphenationOption.value();
    registry.autoHyphenationOption.setValue(false);

    // The device's reading fonts, as the factory settings name them.
    static std::string family;
    static int deviceSize = 0;
    KXPageHooks &pages = KXPageHooks::installed();
    pages.deviceFontName = [](int) { return family; };
    pages.bookFontName = &family;
    KXViewHooks::installed().fontSize = &deviceSize;
    installCharWidthTable();

    struct Way {
        const char *name;
        bool bold;
        bool contents;
    };
    const Way ways[] = {
        {"book text", false, false}, {"bold", true, false}, {"contents", false, true}};
    for (const char *face :
         {"msyh", "Liberation Serif", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
        family = face;
        prepareCharWidthTables();
        for (const int size : KXCharWidthTables::ROW_SIZES) {
            for (const Way &way : ways) {
                SCOPED_TRACE(testing::Message() << face << " " << size << " " << way.name);
                deviceSize = size;
                KXViewHooks::installed().applicationMode =
                    way.contents ? &contentsModeForGaps : &bookTextModeForGaps;
                KXTextParagraphCursorCache::clear();
                KXSharedPtr<KXTextModel> model(new KXTextPlainModel("en", 4096));
                static_cast<KXTextPlainModel &>(*model).createParagraph(0);
                model->appendTextEntry("n n");

                KXQtPaintContext context;
                context.setSize(300, 120);
                context.clear(KXColor(255, 255, 255));
                RenderProperties properties(
                    new RenderStyle(face, size, way.bold, ALIGN_LEFT, 0, 1.0));
                {
                    KXTextAreaController area(context, properties);
                    area.hOffset = 10;
                    area.vOffset = 10;
                    area.width = 280;
                    area.height = 100;
                    area.setModel(model);
                    ASSERT_TRUE(area.preparePage());
                    area.paint();
                }
                const QImage page =
                    context.pixmap()->toImage().convertToFormat(QImage::Format_RGB32);
                const std::vector<int> words = inkRunStarts(page);
                ASSERT_EQ(words.size(), 2u);

                QFont drawn(QString::fromLatin1(face));
                drawn.setPixelSize(size);
                drawn.setWeight(way.bold ? QFont::Bold : QFont::Normal);
                const QFontMetricsF metrics(drawn);
                const double apart = metrics.horizontalAdvance(QStringLiteral("n")) +
                                     metrics.horizontalAdvance(QLatin1Char(' '));
                EXPECT_NEAR(words[1] - words[0], apart, 1.0);
            }
        }
    }

    KXViewHooks::installed().applicationMode = nullptr;
    KXTextParagraphCursorCache::clear();
    KXPageHooks::installed() = savedPages;
    registry.autoHyphenationOption.setValue(hyphenation);
    if (ownManager) {
        KXFSManager::deleteInstance();
    }
}
