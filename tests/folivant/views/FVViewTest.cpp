#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../kestrix/text/area/FixedWidthPaintContext.h"
#include "BooksDBTestScope.h"
#include "FVIndicatorStyle.h"
#include "FVView.h"
#include "FootnoteView.h"
#include "KXApplication.h"
#include "KXConfig.h"
#include "KXOption.h"
#include "KXTextElementArea.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextPlainModel.h"
#include "KXTextSelectionModel.h"
#include "ReadingViewOptions.h"

namespace {

// Records which id ran.
class FVViewTestAction : public KXApplication::Action {
public:
    FVViewTestAction(std::vector<std::string> &log, const std::string &id) : myLog(log), myId(id) {}
    void run() override { myLog.push_back(myId); }

private:
    std::vector<std::string> &myLog;
    const std::string myId;
};

KXSharedPtr<KXTextModel> fvViewTestModel(const std::vector<std::string> &paragraphs) {
    auto *model = new KXTextPlainModel("en", 4096);
    for (const std::string &text : paragraphs) {
        model->createParagraph(0);
        model->appendTextEntry(text);
    }
    return KXSharedPtr<KXTextModel>(model);
}

// The engine application of a test takes its options store with it; the
// other tests of the program expect one, so a lasting one is made current.
void fvViewTestKeepAStore() {
    static KXSharedPtr<KXConfig> lasting;
    lasting = KXOption::createConfigInstance();
}

} // namespace

TEST(FVViewTest, ShortReleasesBecomeTapsAndTapsTurnByHalves) {
    BooksDBTestScope scope;
    auto application = std::make_unique<KXApplication>("FVViewTest");
    std::vector<std::string> ran;
    for (const char *id : {"tapScrollForward", "tapScrollBackward"}) {
        application->addAction(id,
                               KXSharedPtr<KXApplication::Action>(new FVViewTestAction(ran, id)));
    }
    FVIndicatorStyle::instance().touchSensitiveOption.setValue(false);
    FixedWidthPaintContext context(600, 800);
    FootnoteView view(context);
    view.setModel(fvViewTestModel({"Some words to press on."}));
    view.paint();

    // Release offset from the press; a drag on the way (0: none).
    struct Case {
        int dx;
        int dy;
        int dragDx;
        bool tap;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, true},   {5, 5, 0, true}, {-5, 5, 0, true}, {6, 0, 0, false},
        {0, -6, 0, false}, {0, 0, 5, true}, {0, 0, 6, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " drag " +
                     std::to_string(c.dragDx));
        EXPECT_TRUE(view.onPointerPress(300, 600));
        EXPECT_TRUE(view.isPressPending());
        if (c.dragDx != 0) {
            view.onPointerDrag(300 + c.dragDx, 600);
        }
        EXPECT_EQ(c.tap, view.onPointerRelease(300 + c.dx, 600 + c.dy));
        EXPECT_EQ(c.tap, !view.pendingTapScroller().isNull());
        view.selectionModel().clear();
    }
    // Tap scrolling off: no scroller.
    {
        KXBooleanOption &enabled = ReadingViewOptions::instance().tapScrollingOption;
        const bool wasEnabled = enabled.value();
        enabled.setValue(false);
        view.onPointerPress(300, 600);
        EXPECT_FALSE(view.onPointerRelease(300, 600));
        enabled.setValue(wasEnabled);
    }

    // A finger tap scrolls at once: back above the middle, forward from it.
    EXPECT_TRUE(view.onPointerTap(10, 399));
    EXPECT_TRUE(view.onPointerTap(10, 400));
    EXPECT_EQ((std::vector<std::string>{"tapScrollBackward", "tapScrollForward"}), ran);
    // The pending scroller scrolls the same way when run.
    view.onPointerPress(300, 100);
    ASSERT_TRUE(view.onPointerRelease(300, 100));
    view.pendingTapScroller()->run();
    EXPECT_EQ("tapScrollBackward", ran.back());
    FVIndicatorStyle::instance().touchSensitiveOption.setValue(true);
    KXTextParagraphCursorCache::clear();
    application.reset();
    fvViewTestKeepAStore();
}

TEST(FVViewTest, WordsOfAreasLoseTheirPunctuation) {
    BooksDBTestScope scope;
    FixedWidthPaintContext context(600, 800);
    FootnoteView view(context);
    view.setModel(fvViewTestModel({"\xc2\xab"
                                   "Quoted\xc2\xbb, it's 1234 ... end."}));
    view.paint();
    // Element index of each word: the spaces between are elements too.
    struct Case {
        int element;
        const char *word;
    };
    const std::vector<Case> cases = {
        {0, "Quoted"}, {2, "it's"}, {4, ""}, {6, ""}, {8, "end"},
    };
    for (const Case &c : cases) {
        KXTextElementArea area;
        area.ParagraphIndex = 0;
        area.ElementIndex = c.element;
        area.Kind = 0;
        EXPECT_EQ(c.word, view.wordInArea(area)) << c.element;
    }
    KXTextElementArea image;
    image.Kind = 1;
    EXPECT_EQ("", view.wordInArea(image));
    EXPECT_EQ("", view.caption());
    EXPECT_EQ(200, view.selectionValue());
    FVView::selectionOption().setValue(false);
    EXPECT_EQ(0, view.selectionValue());
    FVView::selectionOption().setValue(true);
    KXTextParagraphCursorCache::clear();
}

TEST(FVViewTest, IndicatorAndViewOptionsHaveTheirDefaultsAndRanges) {
    BooksDBTestScope scope;
    fvViewTestKeepAStore();
    FVIndicatorStyle &style = FVIndicatorStyle::instance();
    EXPECT_EQ(1, style.type());
    EXPECT_TRUE(style.isTouchSensitive());
    EXPECT_TRUE(style.showsPositionText());
    EXPECT_TRUE(style.showsTime());
    EXPECT_TRUE(style.color() == KXColor(127, 127, 127));
    EXPECT_EQ(16, style.height());
    EXPECT_EQ(3, style.offset());
    EXPECT_EQ(14, style.fontSize());
    FixedWidthPaintContext context;
    FootnoteView view(context);
    EXPECT_TRUE(view.indicatorInfo().get() == &style);

    ReadingViewOptions &options = ReadingViewOptions::instance();
    EXPECT_EQ(22, view.leftMargin());
    EXPECT_EQ(22, view.rightMargin());
    EXPECT_EQ(4, view.topMargin());
    EXPECT_EQ(4, view.bottomMargin());
    EXPECT_TRUE(view.backgroundColor() == KXColor(255, 255, 255));
    // Stored values outside the ranges read clamped.
    struct Clamp {
        const char *group;
        const char *name;
        const char *stored;
        int value;
    };
    const std::vector<Clamp> clamps = {
        {"Indicator", "Type", "5", 2},       {"Indicator", "Height", "0", 1},
        {"Indicator", "FontSize", "30", 24}, {"Options", "LeftMargin", "2000", 1000},
        {"Options", "LeftMargin", "-5", 0},
    };
    for (const Clamp &c : clamps) {
        KXOption::configInstance()->setValue(c.group, c.name, c.stored, "ui");
        KXIntegerRangeOption &option =
            std::string(c.group) == "Indicator"
                ? (std::string(c.name) == "Type"     ? style.typeOption
                   : std::string(c.name) == "Height" ? style.heightOption
                                                     : style.fontSizeOption)
                : options.leftMarginOption;
        // A fresh object reads the store.
        KXIntegerRangeOption fresh(option.category(), option.group(), option.name(),
                                   option.minValue(), option.maxValue(), option.defaultValue());
        EXPECT_EQ(c.value, fresh.value()) << c.name << "=" << c.stored;
    }
    // Colours by name: the hyperlink kinds apart, anything else the text's.
    KXColorOption &internal = options.colorOption("internal");
    KXColorOption &external = options.colorOption("external");
    EXPECT_NE(&internal, &external);
    EXPECT_TRUE(internal.value() == external.value());
    internal.setValue(KXColor(1, 2, 3));
    EXPECT_TRUE(external.value() == KXColor(33, 96, 180));
    internal.setValue(KXColor(33, 96, 180));
    for (const char *other : {"Hyperlink", "INTERNAL", ""}) {
        EXPECT_EQ(&options.regularTextColorOption, &options.colorOption(other)) << other;
    }
}
