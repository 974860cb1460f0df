/*
 * Drives a whole reading application without a window: its modes, actions, page jumps, links,
 * contents, search, shelf data, stored settings and recent books. A scope object first puts test
 * functions and values into the global hooks, then builds the application on a temporary book
 * folder, and takes most of this down again when the test ends. Tests write a small book, open it
 * through the scope and send action ids or pointer events, then compare the mode, the page's first
 * paragraph or what a hook received. A jump moves the start position, but the page is laid out
 * later, so the tests call prepareArea() before they read where it begins. Globals that the scope
 * does not reset, such as the statics behind some hooks, are put back by the test that changed
 * them.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../kestrix/text/area/FixedWidthPaintContext.h"
#include "BookLibrary.h"
#include "BookTextView.h"
#include "BookTextViewHooks.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"
#include "ContentsView.h"
#include "DeviceReadingSettings.h"
#include "DeviceRoot.h"
#include "FVIndicatorStyle.h"
#include "FVTextStyle.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "FootnoteView.h"
#include "GotoPageNumberAction.h"
#include "KXBooleanOption.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXImageManager.h"
#include "KXIntegerOption.h"
#include "KXLibrary.h"
#include "KXNullViewWidget.h"
#include "KXPopupData.h"
#include "KXQtImageManager.h"
#include "KXStringOption.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextViewHooks.h"
#include "KXViewHooks.h"
#include "PageStartTable.h"
#include "PlainTextFormatOptions.h"
#include "ReaderActionIds.h"
#include "ReadingViewOptions.h"

namespace {

// The reading window's widget: it shows the application's current view and
// counts repaints.
class FolivantReaderTestWidget : public KXNullViewWidget {
public:
    void repaint() override { ++repaints; }

    int repaints = 0;
};

// A context with fixed glyph widths keeps line breaks, and with them page starts and link
// positions, the same on machines with different fonts.
KXPaintContext *folivantReaderTestPaintContext() {
    return new FixedWidthPaintContext();
}

// The hooks take plain functions, which cannot carry an object along, so what they hand out is
// kept in function-local statics that a test can change through the reference.
QString &folivantReaderTestInput() {
    static QString input;
    return input;
}

QString folivantReaderTestReadInput() {
    return folivantReaderTestInput();
}

int &folivantReaderTestWindowPage() {
    static int page = 0;
    return page;
}

// Gives out the address, not the number: the application both reads the window's page through it
// and writes the page it chose.
int *folivantReaderTestPage() {
    return &folivantReaderTestWindowPage();
}

// The cover database as the shelves keep it: pictures by file id.
struct FolivantReaderTestCovers {
    std::map<int, QByteArray> pictures;
    // Counted apart from the map, since storing the same id again would not change the map's size.
    int inserts = 0;
};

FolivantReaderTestCovers &folivantReaderTestCovers() {
    static FolivantReaderTestCovers covers;
    return covers;
}

int folivantReaderTestFindCover(int fileId, const QString &) {
    // The count of a map key is 0 or 1, which serves as the answer whether a cover is there.
    return static_cast<int>(folivantReaderTestCovers().pictures.count(fileId));
}

void folivantReaderTestInsertCover(int fileId, const QByteArray &picture, const QString &) {
    ++folivantReaderTestCovers().inserts;
    folivantReaderTestCovers().pictures[fileId] = picture;
}

// A small FictionBook: sections with titles (the contents), note links to
// a notes body, a link back into the text, and a cover picture.
std::string folivantReaderTestFb2(int sections) {
    // Size and colour are known values: the shelf test finds them again in the stored picture.
    QImage cover(24, 32, QImage::Format_RGB32);
    cover.fill(QColor(40, 90, 160));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "PNG");
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\" "
                       "xmlns:l=\"http://www.w3.org/1999/xlink\">\n"
                       "<description><title-info><genre>prose</genre>"
                       "<author><first-name>Ada</first-name><last-name>Lark</last-name></author>"
                       "<author><first-name>Ben</first-name><last-name>Moss</last-name></author>"
                       "<book-title>Linked Tales</book-title>"
                       "<coverpage><image l:href=\"#cover.png\"/></coverpage>"
                       "<lang>en</lang></title-info></description>\n<body>\n";
    // A chapter is a title, an opening line with two links and 30 plain paragraphs, so at least 32
    // paragraphs. That is enough for a jump between chapters to land on another page.
    for (int s = 0; s < sections; ++s) {
        text += "<section id=\"s" + std::to_string(s) + "\"><title><p>Chapter " +
                std::to_string(s) + "</p></title>\n";
        text += "<p>Opening words <a l:href=\"#n" + std::to_string(s) + "\" type=\"note\">note" +
                std::to_string(s) +
                "</a> then plain words and <a l:href=\"#s0\">back to start</a> here.</p>\n";
        for (int p = 0; p < 30; ++p) {
            text += "<p>Paragraph " + std::to_string(p) + " of chapter " + std::to_string(s) +
                    " tells the tale on.</p>\n";
        }
        text += "</section>\n";
    }
    // The notes stand in a body of their own, and their ids n0, n1 and so on match the links
    // above; ids starting with s are labels in the main text.
    text += "</body>\n<body name=\"notes\">\n";
    for (int s = 0; s < sections; ++s) {
        text += "<section id=\"n" + std::to_string(s) + "\"><title><p>" + std::to_string(s + 1) +
                "</p></title><p>The note of chapter " + std::to_string(s) + ".</p></section>\n";
    }
    // The picture travels inside the book as base64, under the id that the cover page refers to.
    text += "</body>\n<binary id=\"cover.png\" content-type=\"image/png\">" +
            png.toBase64().toStdString() + "</binary>\n</FictionBook>\n";
    return text;
}

// The reading window's side around one application.
class FolivantReaderTestScope {
public:
    // The view hooks are copied before the body changes them, so the destructor can give back what
    // was installed. The other two hook sets go back to their defaults instead.
    FolivantReaderTestScope() : mySavedView(KXViewHooks::installed()) {
        KXViewHooks::installed().createPaintContext = &folivantReaderTestPaintContext;
        FolivantHooks::installed() = FolivantHooks();
        FolivantHooks::installed().inputText = &folivantReaderTestReadInput;
        FolivantHooks::installed().findBookCover = &folivantReaderTestFindCover;
        FolivantHooks::installed().insertBookCover = &folivantReaderTestInsertCover;
        ReadingWindowHooks::installed().currentPage = &folivantReaderTestPage;
        folivantReaderTestCovers() = FolivantReaderTestCovers();
        folivantReaderTestWindowPage() = 1;
        // The last reading position is kept in options that outlive the application. It is cleared
        // before the application is made, or a test could start where an earlier one stopped.
        for (const char *name : {"Paragraph", "Word", "Char", "PositionInBuffer", "BookId"}) {
            KXIntegerOption("state", "LastState", name, 0).setValue(0);
        }
        KXBooleanOption("state", "LastState", "Valid", false).setValue(false);
        DeviceReadingSettings = DeviceReadingSettingsValues();
        application = std::make_unique<Folivant>();
        KXLibrary::UserDirectory = books.userDirectory();
        widget = KXSharedPtr<FolivantReaderTestWidget>(new FolivantReaderTestWidget());
        // The widget comes before the view, because the tests expect the view of the current mode
        // to be the one the widget shows.
        application->setViewWidget(widget);
        application->setView(application->initialView());
    }
    ~FolivantReaderTestScope() {
        // The application goes first, while the hooks it may call and the book folder still exist.
        application.reset();
        // The base style outlives the application: its size goes back.
        KXIntegerRangeOption &size = FVTextStyle::instance().fontSizeOption;
        size.setValue(size.defaultValue());
        KXTextParagraphCursorCache::clear();
        FolivantHooks::installed() = FolivantHooks();
        ReadingWindowHooks::installed() = ReadingWindowHooks();
        KXViewHooks::installed() = mySavedView;
        // The page table and the page count are globals; entries left by one book would direct
        // page jumps in the next test.
        pageStartTable().clear();
        BookPageCount = 0;
    }

    std::string write(const std::string &name, const std::string &bytes) {
        const std::string path = books.root() + "/" + name;
        BooksDBTestScope::writeFile(path, bytes);
        // Plain texts: one paragraph a line, no contents.
        PlainTextFormatOptions format(path);
        // The options belong to the file's path, so they must be written before the book is
        // opened. With one paragraph a line, line i of a test's text is easy to find again as a
        // paragraph.
        format.initialized.setValue(true);
        format.breakType.setValue(PlainTextFormatOptions::BREAK_AT_LINE_END);
        format.createContentsTable.setValue(false);
        return path;
    }
    // Opens and reads a book to its end, laid out on the first page.
    BookTextView &open(const std::string &path) {
        // The returned view belongs to the application and is the same object for each book, so a
        // reference taken from an earlier call shows the newly opened book.
        application->openFileForDevice(path);
        application->finishReading();
        BookTextView &view = application->bookTextView();
        // Painting lays out the first page; links, hits and the start position depend on a layout
        // being there.
        view.paint();
        return view;
    }

    // Declared first and therefore destroyed last, so the folder and the database outlast the
    // application and the widget.
    BooksDBTestScope books;
    std::unique_ptr<Folivant> application;
    KXSharedPtr<FolivantReaderTestWidget> widget;

private:
    KXViewHooks mySavedView;
};

} // namespace

TEST(FolivantReaderTest, ModesSwitchAndReturnAsTheStateMachineSays) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    EXPECT_EQ(Folivant::BookTextMode, application.mode());
    EXPECT_EQ(0, application.previousMode());
    EXPECT_TRUE(application.currentView() == application.initialView());

    // Each step: an operation, then the mode and the previous mode.
    struct Step {
        char op; // 's' setMode(arg), 'r' restorePreviousMode, 'c' closeView
        int arg;
        int mode;
        int previous;
        bool closed; // closeView's answer
    };
    // Setting the mode already on changes nothing, so the first step leaves the previous mode at
    // 0. From 1 over 4 to 16, two restores go to 4 and then to 1, and from there on the previous
    // mode stays 1. closeView answers true when book text is already showing and there is no mode
    // to go back to.
    const std::vector<Step> steps = {
        {'s', 1, 1, 0, false}, {'s', 4, 4, 1, false}, {'s', 16, 16, 4, false},
        {'r', 0, 4, 1, false}, {'r', 0, 1, 1, false}, {'s', 4, 4, 1, false},
        {'c', 0, 1, 1, false}, {'c', 0, 1, 1, true},  {'s', 2, 2, 1, false},
        {'s', 8, 8, 2, false}, {'c', 0, 2, 1, false}, {'c', 0, 1, 1, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step &step = steps[i];
        // Stays false for the two other operations, which give no answer of their own.
        bool closed = false;
        if (step.op == 's') {
            application.setMode(step.arg);
        } else if (step.op == 'r') {
            application.restorePreviousMode();
        } else {
            closed = application.closeView();
        }
        EXPECT_EQ(step.mode, application.mode());
        EXPECT_EQ(step.previous, application.previousMode());
        EXPECT_EQ(step.closed, closed);
    }
    // The view of each mode is the widget's; the same mode again changes
    // nothing, not even a repaint.
    application.setMode(Folivant::FootnoteMode);
    EXPECT_TRUE(application.currentView().get() == &application.footnoteView());
    // Both counters are noted after the first switch to the footnotes, so that only the repeated
    // call could move them; refreshWindow then shows that the pending flag does react.
    const int repaints = scope.widget->repaints;
    EngineRepaintPending = 0;
    application.setMode(Folivant::FootnoteMode);
    EXPECT_EQ(repaints, scope.widget->repaints);
    EXPECT_EQ(0, EngineRepaintPending);
    application.refreshWindow();
    EXPECT_EQ(1, EngineRepaintPending);

    for (int mode : {0, 1, 2, 4, 8, 16}) {
        application.setMode(mode);
        // Modes 0 and 8 can be set but do not accept files, and an empty list of files is refused
        // in every mode tried.
        const bool known = mode != 0 && mode != 8;
        EXPECT_EQ(known, application.canOpenFiles({"a.txt"})) << mode;
        EXPECT_FALSE(application.canOpenFiles({})) << mode;
        EXPECT_EQ(mode == 1, application.isMainView()) << mode;
    }
    EXPECT_EQ(KXLibrary::ApplicationDirectory + "/help/MiniHelp.ru.fb2",
              Folivant::helpFileName("ru"));
}

TEST(FolivantReaderTest, EveryIdHasItsActionAndModeMask) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    const std::vector<std::string> ids = {"showReading",
                                          "showLibrary",
                                          "preferences",
                                          "toc",
                                          "bookInfo",
                                          "addBook",
                                          "undo",
                                          "redo",
                                          "search",
                                          "findNext",
                                          "findPrevious",
                                          "gotoHome",
                                          "gotoSectionStart",
                                          "gotoSectionEnd",
                                          "pageForward",
                                          "pageBackward",
                                          "lineForward",
                                          "lineBackward",
                                          "mouseScrollForward",
                                          "mouseScrollBackward",
                                          "tapScrollForward",
                                          "tapScrollBackward",
                                          "increaseFont",
                                          "decreaseFont",
                                          "rotate",
                                          "toggleFullscreen",
                                          "onFullscreen",
                                          "cancel",
                                          "toggleIndicator",
                                          "quit",
                                          "forceQuit",
                                          "previousBook",
                                          "showHelp",
                                          "nextTOCSection",
                                          "previousTOCSection",
                                          "copyToClipboard",
                                          "openInDictionary",
                                          "clearSelection",
                                          "gotoPageNumber",
                                          "gotoPageNumberWithParameter",
                                          "byAuthor",
                                          "byTag",
                                          "filterLibrary"};
    // Guards the list itself: an id dropped from it by mistake would otherwise just go untested.
    ASSERT_EQ(43u, ids.size());
    for (const std::string &id : ids) {
        EXPECT_FALSE(application.action(id).isNull()) << id;
    }
    // Two ids may lead to one shared action object, while the two full screen ids have one each.
    EXPECT_TRUE(application.action("byAuthor") == application.action("byTag"));
    EXPECT_FALSE(application.action("toggleFullscreen") == application.action("onFullscreen"));
    // Ids are matched with their case, so "PageForward" is unknown although "pageForward" exists.
    // An unknown id gives a null pointer, not a default action.
    for (const char *unknown : {"", "PageForward", "nothing"}) {
        EXPECT_TRUE(application.action(unknown).isNull()) << unknown;
    }

    // Visibility by mode: the ids with a mode mask.
    struct Row {
        const char *id;
        std::vector<int> visibleIn;
    };
    const std::vector<Row> rows = {
        {"showReading", {2, 4, 16}},
        {"showLibrary", {1, 4}},
        {"addBook", {1, 4, 16}},
        {"undo", {1}},
        {"redo", {}},
        {"gotoHome", {1}},
        {"byTag", {16}},
        {"filterLibrary", {16}},
        {"bookInfo", {1, 2, 4}},
    };
    for (const Row &row : rows) {
        for (int mode : {1, 2, 4, 16}) {
            // Visibility depends on the current mode, so the mode is set before the question; the
            // modes not named in a row are checked to hide the action.
            application.setMode(mode);
            bool expected = false;
            for (int visible : row.visibleIn) {
                expected = expected || visible == mode;
            }
            // redo is visible in book text; it has nothing to redo here.
            if (std::string(row.id) == "redo") {
                expected = mode == 1;
            }
            EXPECT_EQ(expected, application.isActionVisible(row.id)) << row.id << " " << mode;
        }
    }
    // Outside book text "undo" is hidden yet enabled and goes back a mode.
    application.setMode(Folivant::ContentsMode);
    // Two switches, so that the way back leads to the contents and not straight to book text; this
    // tells going back one mode from a return to the main view.
    application.setMode(Folivant::FootnoteMode);
    EXPECT_TRUE(application.isActionEnabled("undo"));
    application.doActionById("undo");
    EXPECT_EQ(Folivant::ContentsMode, application.mode());
    // In the contents "quit" returns to the book text and does not end the application.
    application.doActionById("quit");
    EXPECT_EQ(Folivant::BookTextMode, application.mode());
    EXPECT_FALSE(application.isActionVisible("previousTOCSection"));
    EXPECT_FALSE(application.isActionEnabled("previousTOCSection"));
}

TEST(FolivantReaderTest, PageNumberJumpsClampToTheBook) {
    FolivantReaderTestScope scope;
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += "Line " + std::to_string(i) + " of a long plain book.\n";
    }
    BookTextView &view = scope.open(scope.write("long.txt", text));
    // Five pages starting at paragraphs 0, 80, 160, 240, 320.
    pageStartTable().clear();
    // Page n starts at paragraph (n - 1) * 80: page 3 at 160 and page 5 at 320. The fixed table
    // makes the expected positions independent of the real layout.
    for (int page = 0; page < 5; ++page) {
        pageStartTable().append(PagePosition{page * 80, 0, 0});
    }
    BookPageCount = 5;
    // The table is handed over once it is filled and the page count is set.
    installPageStartTable();
    struct Case {
        const char *typed;
        int pages;
        int page;
    };
    // Numbers past the end go to the last page, so 7 becomes 5. Zero, negative numbers and text
    // that is no number go to page 1, and so does anything typed while no pages are counted.
    const std::vector<Case> cases = {
        {"3", 5, 3},   {"7", 5, 5}, {"0", 5, 1}, {"-3", 5, 1},
        {"abc", 5, 1}, {"", 5, 1},  {"5", 5, 5}, {"4", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        BookPageCount = c.pages;
        folivantReaderTestInput() = QString::fromUtf8(c.typed);
        // A page number no case expects, so an action that leaves the window's page alone is
        // noticed.
        folivantReaderTestWindowPage() = 99;
        scope.application->doActionById(ReaderActionIds::GotoPageNumber);
        EXPECT_EQ(c.page, folivantReaderTestWindowPage());
        // Without counted pages only the window's number is compared; where the view stands is
        // left open.
        if (c.pages > 0) {
            view.prepareArea();
            EXPECT_EQ((c.page - 1) * 80, view.startPosition().paragraph);
        }
    }
}

TEST(FolivantReaderTest, HyperlinkKeysWalkTheLinksOfThePage) {
    FolivantReaderTestScope scope;
    BookTextView &view = scope.open(scope.write("tales.fb2", folivantReaderTestFb2(3)));
    int found = 0;
    int x = 0;
    int y = 0;
    std::string type;
    // The search fills found, the position and the type, and returns the link's id. found is 1 or
    // 0 and is written again on each call, so one variable serves the whole test.
    const std::string first = view.findFirstHyperlink(found, x, y, type);
    ASSERT_EQ(1, found);
    EXPECT_EQ("n0", first);
    EXPECT_EQ("internal", type);
    // On the grid.
    EXPECT_EQ(0, (x - BookTextView::LinkGridLeft) % BookTextView::LinkGridColumn);
    EXPECT_EQ(0, (y - BookTextView::LinkGridTop) % BookTextView::LinkGridRow);

    // Next from the note link: the link back to the start, further right on
    // the same line; the note's own id is skipped.
    int nextX = x;
    int nextY = y;
    // The position goes in as the starting mark and comes out as the new one; copies are used so
    // that x and y keep the first link's place for the comparisons below.
    const std::string second = view.findNextHyperlink(found, nextX, nextY, first, type);
    ASSERT_EQ(1, found);
    EXPECT_EQ("s0", second);
    EXPECT_EQ(y, nextY);
    // The same as at least LinkGridSkip pixels to the right, the least step away from the link
    // just left.
    EXPECT_GT(nextX, x + BookTextView::LinkGridSkip - 1);

    // Previous from there finds the note link again and reports the first
    // grid point left of it that is off the link.
    int previousX = nextX;
    int previousY = nextY;
    const std::string back = view.findPreviousHyperlink(found, previousX, previousY, second, type);
    ASSERT_EQ(1, found);
    EXPECT_EQ("n0", back);
    EXPECT_LT(previousX, x);
    std::string id;
    std::string linkType;
    // The reported point may hit no text at all or text without a link; both count as being off
    // the link.
    const KXTextElementArea *off = view.area.elementAreaAt(previousX, previousY, true);
    EXPECT_TRUE(off == nullptr || !view.hyperlinkAt(*off, id, linkType));

    // A mark near the right edge continues on the next row; a mark on the
    // last row finds nothing after it, and one on the top row nothing before.
    int edgeX = 560;
    int edgeY = BookTextView::LinkGridBottom - 1;
    view.findNextHyperlink(found, edgeX, edgeY, "", type);
    EXPECT_EQ(0, found);
    int topX = 70;
    int topY = 5;
    view.findPreviousHyperlink(found, topX, topY, "", type);
    EXPECT_EQ(0, found);

    // A page without links: nothing anywhere.
    BookTextView &plain = scope.open(scope.write("plain.txt", "No links here.\nNone at all.\n"));
    plain.findFirstHyperlink(found, x, y, type);
    EXPECT_EQ(0, found);
    int anyX = 300;
    int anyY = 300;
    plain.findNextHyperlink(found, anyX, anyY, "", type);
    EXPECT_EQ(0, found);
    plain.findPreviousHyperlink(found, anyX, anyY, "", type);
    EXPECT_EQ(0, found);
}

TEST(FolivantReaderTest, LinksLeadToFootnotesAndLabelsAndBackByUndo) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    BookTextView &view = scope.open(scope.write("tales.fb2", folivantReaderTestFb2(3)));
    view.prepareArea();
    // The paragraph the book opens on, kept to show later that refused links did not move the page
    // and that undo returned to it.
    const int opening = view.startPosition().paragraph;
    int page = 0;
    int character = 0;
    int word = 0;
    const std::string description = view.pageStartText(page, word, character, 28);
    EXPECT_FALSE(description.empty());

    // A note: the footnote view in mode 2 with the note's text.
    view.followHyperlink("n1", "internal");
    EXPECT_EQ(Folivant::FootnoteMode, application.mode());
    EXPECT_TRUE(application.currentView().get() == &application.footnoteView());
    ASSERT_FALSE(application.footnoteView().model().isNull());
    // Links are followed from the book text only, and only internal ones.
    view.followHyperlink("s2", "internal");
    EXPECT_EQ(Folivant::FootnoteMode, application.mode());
    // Back to book text first, since links are not followed from the footnote view and the next
    // two checks would prove nothing there.
    application.doActionById(ReaderActionIds::ShowReading);
    EXPECT_EQ(Folivant::BookTextMode, application.mode());
    view.followHyperlink("s2", "external");
    // An id the book does not have must leave the position alone, just like the external link
    // before it.
    view.followHyperlink("missing", "internal");
    view.prepareArea();
    EXPECT_EQ(opening, view.startPosition().paragraph);

    // A label in the main text moves the book view; undo comes back.
    view.followHyperlink("s2", "internal");
    view.prepareArea();
    const int chapter = view.startPosition().paragraph;
    // Two chapters of at least 32 paragraphs come before s2, so its paragraph lies beyond 60.
    EXPECT_GT(chapter, 60);
    EXPECT_TRUE(application.isActionEnabled(ReaderActionIds::Undo));
    application.doActionById(ReaderActionIds::Undo);
    view.prepareArea();
    EXPECT_EQ(opening, view.startPosition().paragraph);
}

TEST(FolivantReaderTest, ContentsViewFollowsTheReadingPosition) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    BookTextView &view = scope.open(scope.write("tales.fb2", folivantReaderTestFb2(3)));
    ContentsView &contents = application.contentsView();
    ASSERT_FALSE(contents.isEmpty());
    ASSERT_EQ(3, contents.model()->paragraphCount());
    // An entry's reference is the paragraph its chapter starts at. The cases are built from these
    // values, so they still hold if the parser counts the paragraphs before a chapter differently.
    const int second = contents.entryReference(1);
    const int third = contents.entryReference(2);
    ASSERT_GT(second, 0);
    ASSERT_GT(third, second);

    // Where the page starts, and the entry that holds it.
    struct Case {
        int paragraph;
        // True counts an entry that starts exactly at the page's first paragraph as reached; false
        // still gives the entry before it. At the start of the third chapter this makes 2 or 1.
        bool strictlyAfter;
        int entry;
    };
    const std::vector<Case> cases = {
        {second - 3, true, 0},
        {second + 3, true, 1},
        {third, true, 2},
        // The entry points exactly at the boundary: the one before holds it.
        {third, false, 1},
        // The empty end of the chapter before is no text of its own: a page
        // starting on it starts with the chapter after it.
        {third - 1, true, 2},
        {third - 1, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paragraph);
        view.jumpToPosition(c.paragraph, 0, 0);
        view.prepareArea();
        // Makes sure that the page really begins at the asked paragraph; a start moved by the
        // layout would test another case than the one in the table.
        ASSERT_EQ(c.paragraph, view.startPosition().paragraph);
        EXPECT_EQ(c.entry, contents.currentEntryIndex(c.strictlyAfter));
    }

    // "toc" shows the contents in mode 4 with the current entry selected;
    // the contents keys pick rows and bring the book text back.
    view.jumpToPosition(second + 3, 0, 0);
    view.prepareArea();
    ASSERT_TRUE(application.isActionVisible(ReaderActionIds::Toc));
    application.doActionById(ReaderActionIds::Toc);
    EXPECT_EQ(Folivant::ContentsMode, application.mode());
    EXPECT_TRUE(application.currentView().get() == &contents);
    ASSERT_FALSE(contents.model()->hits().empty());
    // The selected row is shown as a hit in the contents' own text. The page starts three
    // paragraphs into the second chapter, hence row 1.
    EXPECT_EQ(1, contents.model()->hits().back().paragraph);
    application.doActionById(ReaderActionIds::Quit);
    EXPECT_EQ(Folivant::BookTextMode, application.mode());

    // A book without contents hides the action.
    scope.open(scope.write("plain.txt", "Just one line.\n"));
    // The contents view belongs to the application and is refilled for each opened book, so it is
    // asked again after the plain text has been opened.
    EXPECT_TRUE(application.contentsView().isEmpty());
    EXPECT_FALSE(application.isActionVisible(ReaderActionIds::Toc));
}

TEST(FolivantReaderTest, SearchMarksHitsAndStepsThroughThem) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text +=
            (i % 100 == 50 ? "Here the Needle hides, " : "Plain hay ") + std::to_string(i) + ".\n";
    }
    BookTextView &view = scope.open(scope.write("hay.txt", text));
    EXPECT_FALSE(application.isActionEnabled(ReaderActionIds::FindNext));

    // Typed in another case, and cut at a zero character.
    folivantReaderTestInput() = QString::fromUtf8("nEEDLE");
    // If the text were not cut at the zero character, the pattern would go on with "hay" and match
    // none of the lines.
    folivantReaderTestInput().append(QChar(0));
    folivantReaderTestInput().append(QString::fromUtf8("hay"));
    application.doActionById(ReaderActionIds::Search);
    // A copy, so the expected paragraphs do not depend on what later steps do to the model's own
    // list.
    const std::vector<KXTextHit> hits = view.model()->hits();
    ASSERT_EQ(3u, hits.size());
    EXPECT_LT(hits[0].paragraph, hits[1].paragraph);
    EXPECT_LT(hits[1].paragraph, hits[2].paragraph);
    view.prepareArea();
    EXPECT_EQ(hits[0].paragraph, view.startPosition().paragraph);

    unsigned char stale = 0;
    // The view sets this flag when a jump makes the shown page number out of date. The hook points
    // at a local variable and is cleared again below, before that variable ends.
    KXTextViewHooks::installed().pageNumberStale = &stale;
    // Forward through the hits, then back.
    const std::vector<std::pair<const char *, int>> steps = {{"findNext", hits[1].paragraph},
                                                             {"findNext", hits[2].paragraph},
                                                             {"findPrevious", hits[1].paragraph},
                                                             {"findPrevious", hits[0].paragraph}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.first);
        ASSERT_TRUE(application.isActionEnabled(step.first));
        // Cleared before each step, as the flag stays at 1 once it is set and would hide a step
        // that does not report.
        stale = 0;
        application.doActionById(step.first);
        view.prepareArea();
        EXPECT_EQ(step.second, view.startPosition().paragraph);
        EXPECT_EQ(1, stale);
    }
    KXTextViewHooks::installed().pageNumberStale = nullptr;
    // Two steps forward and two back end on the first hit, which has none before it.
    EXPECT_FALSE(application.isActionEnabled(ReaderActionIds::FindPrevious));
}

TEST(FolivantReaderTest, ShelfInformationAndACoverExtractedOnce) {
    QGuiApplication *toolkit = nullptr;
    // Qt keeps a reference to argc and uses argv for as long as the application object lives, so
    // both have to outlast the constructor call; static variables do.
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    // A process can have one application object. If the test program already has one it is used
    // and toolkit stays null, which makes the delete at the end do nothing.
    if (QGuiApplication::instance() == nullptr) {
        toolkit = new QGuiApplication(argc, argv);
    }
    // Noted before installing, so that the test removes an image manager only if it put it there
    // itself.
    const bool ownImageManager = !KXImageManager::hasInstance();
    if (ownImageManager) {
        KXImageManager::installInstance(new KXQtImageManager());
    }
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    const std::string path = scope.write("tales.fb2", folivantReaderTestFb2(1));
    const std::string database = DeviceRoot::flash() + "/quillocover/bookcover.db";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(DeviceRoot::flash() + "/quillocover")));
    // An empty file stands in for the cover database; the lookups and inserts themselves go to the
    // test's map through the hooks.
    BooksDBTestScope::writeFile(database, "");

    // Kind 0: author and size, no cover.
    FolivantShelfInfo plain;
    application.readShelfBookInfo(QString::fromStdString(path), plain, 0);
    EXPECT_EQ("Ada Lark, Ben Moss", plain.author);
    EXPECT_EQ(static_cast<long long>(KXFile(path).size()), plain.fileSize);
    // Kind 0 leaves the key at 0 and stores nothing, although the book does have a cover.
    EXPECT_EQ(0, plain.coverKey);
    EXPECT_EQ(0, folivantReaderTestCovers().inserts);
    ASSERT_FALSE(application.openedBook().isNull());

    // Kind 1: the cover is extracted, stored as a picture, and found later.
    FolivantShelfInfo first;
    application.readShelfBookInfo(QString::fromStdString(path), first, 1);
    // A key other than 0 names the stored picture, and changed reports that this call added it.
    EXPECT_NE(0, first.coverKey);
    EXPECT_EQ(1, first.changed);
    ASSERT_EQ(1, folivantReaderTestCovers().inserts);
    QImage picture;
    // The picture is stored as BMP, not as the PNG bytes from the book, so it has been decoded and
    // written anew. That is why its size and colour are checked as well.
    ASSERT_TRUE(picture.loadFromData(folivantReaderTestCovers().pictures[first.coverKey], "BMP"));
    EXPECT_EQ(QSize(24, 32), picture.size());
    // QColor::rgb() has the alpha byte full, so it is set on the other side too and only the
    // colour decides.
    EXPECT_EQ(QColor(40, 90, 160).rgb(), picture.pixel(5, 5) | 0xff000000u);
    FolivantShelfInfo second;
    application.readShelfBookInfo(QString::fromStdString(path), second, 1);
    EXPECT_EQ(first.coverKey, second.coverKey);
    // The second reading finds the cover by its key: nothing is reported as changed, and the
    // insert count stays at 1.
    EXPECT_EQ(0, second.changed);
    EXPECT_EQ(1, folivantReaderTestCovers().inserts);

    // A name in Chinese reaches its file through the file-name encoding.
    const std::string cjk =
        scope.write("\xe4\xb9\xa6\xe5\x90\x8d.fb2", folivantReaderTestFb2(1)); // 书名
    FolivantShelfInfo named;
    application.readShelfBookInfo(QString::fromUtf8(cjk.c_str()), named, 0);
    EXPECT_EQ("Ada Lark, Ben Moss", named.author);
    EXPECT_EQ(static_cast<long long>(KXFile(cjk).size()), named.fileSize);

    // A missing file: the neutral answer, nothing stored.
    FolivantShelfInfo missing;
    application.readShelfBookInfo(QString::fromStdString(scope.books.root() + "/gone.fb2"), missing,
                                  1);
    // Even with a cover asked for, a file that cannot be found yields a fixed author text and no
    // key, and the count still shows the one insert from before.
    EXPECT_EQ("Unknown Author", missing.author);
    EXPECT_EQ(0, missing.coverKey);
    EXPECT_EQ(1, folivantReaderTestCovers().inserts);
    // Pictures would change the other tests' layouts.
    if (ownImageManager) {
        KXImageManager::deleteInstance();
    }
    delete toolkit;
}

TEST(FolivantReaderTest, HelpOpensInTheInterfaceLanguageOrInEnglish) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    // Language and program folder are globals of the library, and the test changes both; the saved
    // values are put back at the end.
    const std::string language = KXLibrary::language();
    struct Case {
        const char *language;
        const char *titleStart;
    };
    // The help books the build stages; German has none and falls back.
    const std::vector<Case> cases = {
        {"ru", "\xd0\xa7\xd1\x82\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5"}, // Чтение
        {"en", "Reading books"},
        {"de", "Reading books"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        KXLibrary::setLanguage(c.language);
        // Starts outside book text in each round, so that opening the help has to switch the mode.
        application.setMode(Folivant::ContentsMode);
        application.doActionById(ReaderActionIds::ShowHelp);
        EXPECT_EQ(Folivant::BookTextMode, application.mode());
        ASSERT_FALSE(application.currentBook().isNull());
        // Searching backwards from position 0 can match only at the very start, so 0 means that
        // the title begins with the expected words.
        EXPECT_EQ(0u, application.currentBook()->title().rfind(c.titleStart, 0))
            << application.currentBook()->title();
    }
    // No help book at all: the error box of the headless dialogs, and the
    // book and mode stay.
    const std::string folder = KXLibrary::ApplicationDirectory;
    KXLibrary::ApplicationDirectory = scope.books.root() + "/nowhere";
    // The help book of the last case. The same shared pointer is expected afterwards, so a failed
    // opening must not replace the current book, not even with an equal one.
    const KXSharedPtr<BookRecord> shown = application.currentBook();
    application.setMode(Folivant::ContentsMode);
    application.doActionById(ReaderActionIds::ShowHelp);
    EXPECT_EQ(Folivant::ContentsMode, application.mode());
    EXPECT_TRUE(application.currentBook() == shown);
    KXLibrary::ApplicationDirectory = folder;
    KXLibrary::setLanguage(language);
}

namespace {

// These two values are read by hook functions without captures. They outlive the scope, so a test
// that changes them sets them back itself.
int &folivantReaderTestEbookType() {
    static int type = 0;
    return type;
}

bool &folivantReaderTestAtBookmark() {
    static bool at = false;
    return at;
}

} // namespace

TEST(FolivantReaderTest, StoredSettingsApplyAtOpeningAndPageDocumentsGetTheirZoom) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    std::string defaultFont;
    const int defaultZoom = 24;
    // The hooks hold addresses of the test's own variables: the application writes the font name
    // it settled on and reads the default size.
    FolivantHooks::installed().defaultFont = &defaultFont;
    FolivantHooks::installed().defaultZoom = &defaultZoom;
    const std::string path = scope.write("set.txt", "A line.\nAnother line.\n");
    ReadingViewOptions &view = ReadingViewOptions::instance();
    FVTextStyle &style = FVTextStyle::instance();

    // Stored settings of the Files row, and what the opening makes of them.
    struct Case {
        int leftMargin;
        int pageSize;
        int zoom;
        int bold;
        int left;
        int right;
        int spacing;
        int size;
    };
    // A stored 0 means not set: the margins become 22 and 4, the spacing 100 and the size the
    // default 24. The right margin goes with the left one, 4, 14 and 24 for 22, 42 and 62. A
    // stored 30 is none of these and ends with the same margins as the row before it.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 22, 4, 100, 24},
        // A size between the reading menu's steps opens at the nearest.
        {42, 120, 30, 1, 42, 14, 120, 28},
        {62, 0, 0, 0, 62, 24, 100, 24},
        {30, 0, 0, 0, 62, 24, 100, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.leftMargin);
        BooksDB &db = BooksDB::instance();
        // The settings are written between two openings of the same file, so it is the second
        // opening that has to pick them up.
        application.openFileForDevice(path);
        db.writeLeftMargin(path, c.leftMargin);
        db.writePageSize(path, c.pageSize);
        db.writeZoomIndex(path, c.zoom);
        db.writeBold(path, c.bold);
        db.writeFontName(path, "");
        // Emptied before the second opening, so the zoom compared at the end of the round must
        // come from that opening.
        DeviceReadingSettings = DeviceReadingSettingsValues();
        application.openFileForDevice(path);
        EXPECT_EQ(c.left, view.leftMarginOption.value());
        EXPECT_EQ(c.right, view.rightMarginOption.value());
        EXPECT_EQ(c.spacing, style.lineSpacingPercentOption.value());
        EXPECT_EQ(c.size, style.fontSizeOption.value());
        EXPECT_EQ(c.bold != 0, style.boldOption.value());
        // An empty stored font name leads to the default family, which reaches both the hook's
        // variable and the style.
        EXPECT_EQ("msyh", defaultFont);
        EXPECT_EQ("msyh", style.fontFamilyOption.value());
        EXPECT_EQ(c.size, DeviceReadingSettings.zoomIndex);
    }
    // A device without a default size (the factory defaultzoom is 0): the
    // book opens at the factory step, whatever the style's size, never 0.
    const int noDefaultZoom = 0;
    FolivantHooks::installed().defaultZoom = &noDefaultZoom;
    // A size other than the expected 24, so a book that merely kept the style's size would be
    // noticed. The stored zoom is still the 0 of the last case.
    style.fontSizeOption.setValue(26);
    DeviceReadingSettings = DeviceReadingSettingsValues();
    application.openFileForDevice(path);
    EXPECT_EQ(24, style.fontSizeOption.value());
    EXPECT_EQ(24, DeviceReadingSettings.zoomIndex);
    FolivantHooks::installed().defaultZoom = &defaultZoom;

    // Page-image documents: the stored zoom and reflow go to the page view.
    int djvuZoom = -1;
    int kitZoom = -1;
    unsigned char reflow = 9;
    FolivantHooks::installed().djvuZoomIndex = &djvuZoom;
    FolivantHooks::installed().kitZoomIndex = &kitZoom;
    FolivantHooks::installed().kitReflow = &reflow;
    ReadingWindowHooks::installed().openEbookType = [] { return folivantReaderTestEbookType(); };
    ReadingWindowHooks::installed().openAtBookmark = [] { return folivantReaderTestAtBookmark(); };
    struct Document {
        const char *name;
        int type;
        int zoom;
        int pageSize;
        bool atBookmark;
        int djvuZoom;
        int kitZoom;
        int reflow;
    };
    // Type 1 sets the djvu zoom alone: 4 is kept, 7 becomes 1. Type 2 sets the other zoom and the
    // reflow flag: 3 with page size 1 gives 3 and 1, while 9 with page size 100 gives 0 and 0. A
    // document opened at a bookmark keeps the view's values, so its markers stay.
    const std::vector<Document> documents = {
        {"a.djvu", 1, 7, 0, false, 1, -1, 9}, {"b.djvu", 1, 4, 0, false, 4, -1, 9},
        {"c.pdf", 2, 3, 1, false, -1, 3, 1},  {"d.pdf", 2, 9, 100, false, -1, 0, 0},
        {"e.pdf", 2, 3, 1, true, -1, -1, 9},
    };
    for (const Document &d : documents) {
        SCOPED_TRACE(d.name);
        const std::string document = scope.write(d.name, "page image bytes");
        // 16 is the true length of the text written above, so the stored size agrees with the
        // file.
        BooksDB::instance().writeFileSize(document, 16);
        BooksDB::instance().writeZoomIndex(document, d.zoom);
        BooksDB::instance().writePageSize(document, d.pageSize);
        folivantReaderTestEbookType() = d.type;
        folivantReaderTestAtBookmark() = d.atBookmark;
        // The hooks keep pointing at the same three variables, so the markers are set again for
        // each document.
        djvuZoom = -1;
        kitZoom = -1;
        reflow = 9;
        application.loadDocumentState(QString::fromStdString(document));
        EXPECT_EQ(d.djvuZoom, djvuZoom);
        EXPECT_EQ(d.kitZoom, kitZoom);
        EXPECT_EQ(d.reflow, reflow);
    }
    folivantReaderTestAtBookmark() = false;
    folivantReaderTestEbookType() = 0;
}

TEST(FolivantReaderTest, ScrollingFontAndIndicatorActionsFollowTheirTests) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += "Line " + std::to_string(i) + " of a long plain book.\n";
    }
    BookTextView &view = scope.open(scope.write("long.txt", text));

    // Without counted pages a page key turns the page; once counted, it
    // shows the page the reading window chose.
    const int before = view.startPosition().paragraph;
    // Here the view is expected to turn the page by its own layout, so the test asks only for a
    // later paragraph and not for an exact one.
    application.doActionById(ReaderActionIds::PageForward);
    view.prepareArea();
    const int turned = view.startPosition().paragraph;
    EXPECT_GT(turned, before);
    pageStartTable().clear();
    for (int page = 0; page < 5; ++page) {
        pageStartTable().append(PagePosition{page * 80, 0, 0});
    }
    BookPageCount = 5;
    installPageStartTable();
    // From here the view reads the page to show from the window's variable. The scope does not
    // reset this hook, so the test clears it after use.
    KXTextViewHooks::installed().currentPage = &folivantReaderTestPage;
    application.setPageIndexState(2);
    folivantReaderTestWindowPage() = 4;
    application.doActionById(ReaderActionIds::PageForward);
    view.prepareArea();
    // Page 4 starts at (4 - 1) * 80 = 240. The key shows the page in the variable as it is and
    // does not add one to it.
    EXPECT_EQ(240, view.startPosition().paragraph);
    KXTextViewHooks::installed().currentPage = nullptr;

    // Tap scrolling follows its option; line steps clamp theirs.
    EXPECT_TRUE(application.isActionEnabled(ReaderActionIds::TapScrollForward));
    application.tapScrollingOption.setValue(false);
    EXPECT_FALSE(application.isActionEnabled(ReaderActionIds::TapScrollForward));
    application.tapScrollingOption.setValue(true);

    // Font size: the device's size, clamped; off at the ends of the range.
    struct FontCase {
        int current;
        int deviceSize;
        bool increase;
        bool decrease;
        int after;
    };
    // The sizes run from 5 to 72. Both actions set the device's size instead of adding a step: 30
    // is taken as it is, 100 becomes 72 and 0 becomes 5. At 72 growing is off and at 5 shrinking
    // is off, but the other action still sets the device's size.
    const std::vector<FontCase> fonts = {
        {26, 30, true, true, 30},  {72, 40, false, true, 40}, {5, 20, true, false, 20},
        {26, 100, true, true, 72}, {26, 0, true, true, 5},
    };
    KXIntegerRangeOption &size = FVTextStyle::instance().fontSizeOption;
    for (const FontCase &f : fonts) {
        SCOPED_TRACE(f.current);
        size.setValue(f.current);
        DeviceReadingSettings.zoomIndex = f.deviceSize;
        EXPECT_EQ(f.increase, application.isActionEnabled(ReaderActionIds::IncreaseFont));
        EXPECT_EQ(f.decrease, application.isActionEnabled(ReaderActionIds::DecreaseFont));
        // Uses the action that is enabled in this case; where both are, the result would be the
        // same size.
        application.doActionById(f.increase ? ReaderActionIds::IncreaseFont
                                            : ReaderActionIds::DecreaseFont);
        EXPECT_EQ(f.after, size.value());
    }

    // The indicator toggles between shown and hidden, never to the bar.
    KXIntegerRangeOption &type = FVIndicatorStyle::instance().typeOption;
    // 1 and 2 change into each other. For 0 the action is hidden, and calling it anyway leaves the
    // value as it is.
    for (const auto &step : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {0, 0}}) {
        type.setValue(step.first);
        EXPECT_EQ(step.first != 0, application.isActionVisible(ReaderActionIds::ToggleIndicator));
        application.doActionById(ReaderActionIds::ToggleIndicator);
        EXPECT_EQ(step.second, type.value());
    }
    type.setValue(1);

    // The headless dialogs have no clipboard: copying is not offered, and
    // nothing reaches a dialog that is not there.
    EXPECT_FALSE(application.isActionVisible(ReaderActionIds::CopyToClipboard));
    EXPECT_TRUE(application.isActionVisible(ReaderActionIds::ClearSelection));
    EXPECT_FALSE(application.isActionEnabled(ReaderActionIds::ClearSelection));
    // Calls the two dialog actions although there is no dialog to show; the mode must stay as it
    // was.
    application.doActionById(ReaderActionIds::BookInfo);
    application.doActionById(ReaderActionIds::Preferences);
    EXPECT_EQ(Folivant::BookTextMode, application.mode());
}

TEST(FolivantReaderTest, TapsFollowLinksAndTheStripMarksTheChapters) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    BookTextView &view = scope.open(scope.write("tales.fb2", folivantReaderTestFb2(3)));
    int found = 0;
    int x = 0;
    int y = 0;
    std::string type;
    // Gives a point that surely lies on a link, so the taps below do not depend on pixel numbers
    // written into the test.
    view.findFirstHyperlink(found, x, y, type);
    ASSERT_EQ(1, found);

    // A tap the strip does not take: on a link it follows it; a drag of
    // more than 5 pixels first is no tap.
    FVIndicatorStyle::instance().touchSensitiveOption.setValue(false);
    // The drag goes 6 pixels, one more than a tap allows. The release is back on the link, so only
    // the way in between can be the reason that nothing is followed.
    view.onPointerPress(x, y);
    view.onPointerDrag(x + 6, y);
    view.onPointerRelease(x, y);
    EXPECT_EQ(Folivant::BookTextMode, application.mode());
    // The same two points without the drag: the release reports the tap as taken, and the note
    // link opens the footnotes.
    view.onPointerPress(x, y);
    EXPECT_TRUE(view.onPointerRelease(x, y));
    EXPECT_EQ(Folivant::FootnoteMode, application.mode());
    // The setting belongs to a shared style object and not to the application, so it is switched
    // back on here.
    FVIndicatorStyle::instance().touchSensitiveOption.setValue(true);
    application.restorePreviousMode();

    // The strip draws one mark a chapter that starts inside the section
    // shown, only while asked to.
    auto &context = static_cast<FixedWidthPaintContext &>(view.context());
    const KXSharedPtr<KXTextView::PositionIndicator> strip = view.positionIndicator();
    ASSERT_FALSE(strip.isNull());
    // The cast above holds because the scope installs a function that creates this kind of
    // context. The recorded calls are cleared before each drawing, and a line with equal x at both
    // ends counts as vertical.
    auto verticalLines = [&] {
        context.calls.clear();
        strip->draw();
        int lines = 0;
        for (const auto &call : context.calls) {
            lines += call.what == "line" && call.x0 == call.x1 ? 1 : 0;
        }
        return lines;
    };
    // The strip may draw vertical lines of its own, so they are counted without marks first and
    // the marks are judged by the difference.
    const int plain = verticalLines();
    view.showTOCMarksOption.setValue(true);
    const int marked = verticalLines();
    view.showTOCMarksOption.setValue(false);
    const int start = strip->sectionStartParagraph();
    const int end = strip->sectionEndParagraph();
    int inside = 0;
    for (int entry = 0; entry < 3; ++entry) {
        const int reference = application.contentsView().entryReference(entry);
        // Both bounds are strict: a chapter that starts exactly where the section begins or ends
        // gets no mark.
        inside += start < reference && reference < end ? 1 : 0;
    }
    // Without this the last comparison would also hold if no chapter lay in the section and no
    // mark were drawn.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(plain + inside, marked);
}

TEST(FolivantReaderTest, ABookOpenedAtABookmarkShowsTheBookmark) {
    FolivantReaderTestScope scope;
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "Line " + std::to_string(i) + " of the marked book.\n";
    }
    const std::string path = scope.write("marked.txt", text);
    BookTextView &view = scope.open(path);
    // The saved position is 120 and the bookmark 210; two different paragraphs show which of them
    // an opening used.
    view.gotoParagraph(120);
    view.prepareArea();
    scope.application->saveReadingState();

    folivantReaderTestAtBookmark() = true;
    ReadingWindowHooks::installed().openAtBookmark = [] { return folivantReaderTestAtBookmark(); };
    // Returning true tells the caller that the position was filled in.
    BookTextViewHooks::installed().openingBookmark = [](ReadingPosition &position) {
        position = ReadingPosition(210, 0, 0);
        return true;
    };
    // Used before the file is opened again, while the record it refers to is still the opened
    // book.
    const BookRecord &book = *scope.application->openedBook();
    EXPECT_EQ(210, BookTextView::openingPosition(book).paragraph);
    // The bookmark hook is still installed, yet the saved paragraph 120 is given: the window's
    // flag decides, not whether a bookmark exists.
    folivantReaderTestAtBookmark() = false;
    EXPECT_EQ(120, BookTextView::openingPosition(book).paragraph);
    folivantReaderTestAtBookmark() = true;
    scope.open(path);
    // The view taken at the first opening is still valid, because the application keeps one book
    // view for its books.
    view.prepareArea();
    EXPECT_EQ(210, view.startPosition().paragraph);
    // The flag is a static and the bookmark hook a global, so both are cleared for the tests that
    // follow.
    folivantReaderTestAtBookmark() = false;
    BookTextViewHooks::installed().openingBookmark = nullptr;
}

TEST(FolivantReaderTest, RecentBooksListAndReopenTheBookBefore) {
    FolivantReaderTestScope scope;
    Folivant &application = *scope.application;
    // The list of recent books lives in a single shared library object; deleting it makes the next
    // use start with an empty list.
    BookLibrary::deleteInstance();
    const std::string tales = scope.write("tales.fb2", folivantReaderTestFb2(1));
    const std::string plain = scope.write("plain.txt", "A plain book.\n");
    // A reference to the application's own list, so the books added later show up in it without
    // asking for it again.
    KXPopupData &recent = *application.recentBooksPopupData();
    EXPECT_EQ(0, recent.id());
    EXPECT_EQ(0u, recent.count());

    application.openFileForDevice(tales);
    BookLibrary::instance().addRecentBook(application.openedBook());
    // With a single recent book there is none before it to go back to.
    EXPECT_FALSE(application.isActionVisible(ReaderActionIds::PreviousBook));
    application.openFileForDevice(plain);
    BookLibrary::instance().addRecentBook(application.openedBook());
    ASSERT_EQ(2u, recent.count());
    // Newest first; "Author. Title" where the book names an author.
    EXPECT_EQ(application.openedBook()->title(), recent.text(0));
    EXPECT_EQ("Ada Lark. Linked Tales", recent.text(1));
    // A row past the end gives an empty text.
    EXPECT_EQ("", recent.text(2));

    // In book text and contents the book before can be opened again.
    EXPECT_TRUE(application.isActionVisible(ReaderActionIds::PreviousBook));
    application.setMode(Folivant::FootnoteMode);
    EXPECT_FALSE(application.isActionVisible(ReaderActionIds::PreviousBook));
    application.setMode(Folivant::BookTextMode);
    application.doActionById(ReaderActionIds::PreviousBook);
    EXPECT_EQ(tales, application.currentBook()->filePath());
    // Row 0 is still the plain book: opening the tales through the action did not move them to the
    // top, since the list grows by addRecentBook.
    recent.run(0);
    EXPECT_EQ(plain, application.currentBook()->filePath());
    EXPECT_EQ(Folivant::BookTextMode, application.mode());
    // There is no row 5, so the call is ignored and the current book stays.
    recent.run(5);
    EXPECT_EQ(plain, application.currentBook()->filePath());
    // Removes the shared object again, so that the two books do not appear in another test's list.
    BookLibrary::deleteInstance();
}
