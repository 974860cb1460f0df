// kxtool pages: lays a book out as the device's reading view does, counts
// its pages as the device does after opening it, and prints what it found.
//
//     kxtool pages [--size WxH] [--font FAMILY] [--font-size PX]
//                  [--line-spacing PERCENT] [--margins L,R,T,B]
//                  [--hyphenation on|off] [--text] [--png DIR] [--last PAGE] FILE
//
// Prints "pages: N", and for a book past the engine's bound, which the
// device shows cut, a line on standard error that names the bound. --text
// then prints each page's text after a line
// "--- page K": its paragraphs one a line, a word cut by the page's end
// printed up to the cut, and one line end more; without that last line end
// the pages joined give the whole text.
// --png writes every page as DIR/page-NNNN.png; --last ends what --text
// prints and --png writes at page PAGE, where a reader's first pages are
// all that is looked at (the count is of every page). The surface is 600x800 by
// default, drawn by the engine's Qt paint context off screen; a font size
// of the device (20, 24, ... 40; 24 by default) is measured through the
// device's width tables, any other through the font metrics. The font
// family is the base style's, else the toolkit's default font; the line
// spacing the base style's (140 percent); the margins 22, 4, 0 and 0
// pixels, with room for the position strip below the bottom one; automatic
// hyphenation on. The reading window's own settings given through these
// options lay a book out in its pages. Headings, epigraphs, poems and cites
// take the reader's styles and the book's line spacing, and a CHM book is
// paged topic by topic from its contents entries, as on the device. The
// engine's own diagnostic lines go to standard error.

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "BookModel.h"
#include "BookReader.h"
#include "BookRecord.h"
#include "CharWidthTable.h"
#include "DeviceReadingSettings.h"
#include "FVTextStyle.h"
#include "FormatPlugin.h"
#include "KXCharWidthTables.h"
#include "KXDevicePageCount.h"
#include "KXLibrary.h"
#include "KXPageHooks.h"
#include "KXQtPaintContext.h"
#include "KXTextElement.h"
#include "KXTextHyphenator.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursor.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextPositionIndicatorInfo.h"
#include "KXTextStyleRegistry.h"
#include "KXTextView.h"
#include "KXTextWord.h"
#include "KXUnicodeUtil.h"
#include "KXViewHooks.h"
#include "KxBookRecord.h"
#include "KxCommand.h"
#include "KxLayoutHooks.h"
#include "KxLayoutIntegration.h"
#include "PageStartTable.h"

namespace {

// The margins of the page, in pixels.
struct PagesMargins {
    int left = 22;
    int right = 4;
    int top = 0;
    int bottom = 0;
};

// The device's book text view: the reading view's margins and room for its
// 16-pixel strip 3 pixels below the text, black on white, no selection.
struct PagesView : public KXTextView {
    PagesView(KXPaintContext &context, const PagesMargins &margins)
        : KXTextView(context), myMargins(margins) {}

    const std::string &caption() const override {
        static const std::string name = "kxtool";
        return name;
    }
    KXColor backgroundColor() const override { return KXColor(255, 255, 255); }
    KXSharedPtr<KXTextPositionIndicatorInfo> indicatorInfo() const override {
        return KXSharedPtr<KXTextPositionIndicatorInfo>();
    }
    int doubleClickDelay() const override { return 0; }
    int leftMargin() const override { return myMargins.left; }
    int rightMargin() const override { return myMargins.right; }
    int topMargin() const override { return myMargins.top; }
    int bottomMargin() const override { return myMargins.bottom + StripHeight; }
    KXSharedPtr<KXTextStyle> baseStyle() const override { return FVTextStyle::sharedInstance(); }
    KXColor color(const std::string &) const override { return KXColor(0, 0, 0); }
    bool isSelectionEnabled() const override { return false; }

private:
    // The position strip's 16 pixels and the 3 above it.
    static constexpr int StripHeight = 19;
    const PagesMargins myMargins;
};

struct Options {
    std::string path;
    int width = 600;
    int height = 800;
    std::string fontFamily;
    int fontSize = 24;
    int lineSpacing = -1;
    PagesMargins margins;
    int hyphenation = -1;
    bool text = false;
    std::string pngFolder;
    // The last page printed or drawn; 0 for every page.
    int lastPage = 0;
};

// A whole number in [low, high]; false for anything else.
bool pagesParseNumber(const std::string &text, long low, long high, int &value) {
    char *end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || number < low || number > high) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// "L,R,T,B": four margins of 0 to 1000 pixels.
bool pagesParseMargins(const std::string &text, PagesMargins &margins) {
    int *const fields[] = {&margins.left, &margins.right, &margins.top, &margins.bottom};
    std::size_t start = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
        if ((i < 3) == (comma == std::string::npos)) {
            return false;
        }
        const std::size_t end = i < 3 ? comma : text.size();
        if (!pagesParseNumber(text.substr(start, end - start), 0, 1000, *fields[i])) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool parseSize(const std::string &text, int &width, int &height) {
    char *end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != 'x') {
        return false;
    }
    const char *rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0' || w < 16 || h < 16 || w > 8192 || h > 8192) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseArgs(const std::vector<std::string> &args, Options &options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--size" && hasValue) {
            if (!parseSize(args[++i], options.width, options.height)) {
                return false;
            }
        } else if (arg == "--font" && hasValue && !args[i + 1].empty()) {
            options.fontFamily = args[++i];
        } else if (arg == "--font-size" && hasValue) {
            if (!pagesParseNumber(args[++i], 5, 72, options.fontSize)) {
                return false;
            }
        } else if (arg == "--line-spacing" && hasValue) {
            if (!pagesParseNumber(args[++i], 50, 400, options.lineSpacing)) {
                return false;
            }
        } else if (arg == "--margins" && hasValue) {
            if (!pagesParseMargins(args[++i], options.margins)) {
                return false;
            }
        } else if (arg == "--hyphenation" && hasValue) {
            const std::string &value = args[++i];
            if (value != "on" && value != "off") {
                return false;
            }
            options.hyphenation = value == "on" ? 1 : 0;
        } else if (arg == "--text") {
            options.text = true;
        } else if (arg == "--png" && hasValue) {
            options.pngFolder = args[++i];
        } else if (arg == "--last" && hasValue) {
            if (!pagesParseNumber(args[++i], 1, 1000000, options.lastPage)) {
                return false;
            }
        } else if (options.path.empty() && !arg.empty() && arg[0] != '-') {
            options.path = arg;
        } else {
            return false;
        }
    }
    return !options.path.empty();
}

// Bytes of a word's first count characters.
int wordBytes(const KXTextWord &word, int count) {
    return std::min(static_cast<int>(utf8CharsToBytes(word.data(), count)),
                    static_cast<int>(word.size()));
}

// The text between two positions of the page: words and spaces, a line end
// after every paragraph that ends on the page.
std::string pageText(const KXTextModel &model, const KXTextCursor &start, const KXTextCursor &end) {
    std::string text;
    if (start.isNull() || end.isNull()) {
        return text;
    }
    for (int p = start.paragraphIndex(); p <= end.paragraphIndex(); ++p) {
        const KXSharedPtr<KXTextParagraphCursor> paragraph =
            KXTextParagraphCursor::cursor(model, p);
        if (paragraph.isNull()) {
            break;
        }
        const int count = paragraph->elementCount();
        const bool first = p == start.paragraphIndex();
        const bool last = p == end.paragraphIndex();
        const int from = first ? start.elementIndex() : 0;
        const int to = last ? std::min(end.elementIndex(), count) : count;
        for (int e = from; e <= to && e < count; ++e) {
            const int cutAt = e == to ? end.charIndex() : -1;
            if (e == to && cutAt <= 0) {
                break;
            }
            const KXTextElement *element = paragraph->element(e);
            switch (element->kind()) {
            case KXTextElement::WORD_ELEMENT: {
                const auto *word = static_cast<const KXTextWord *>(element);
                const int skip = first && e == start.elementIndex() ? start.charIndex() : 0;
                const int begin = wordBytes(*word, skip);
                const int stop = cutAt >= 0 ? wordBytes(*word, cutAt) : word->size();
                if (stop > begin) {
                    text.append(word->data() + begin, stop - begin);
                }
                break;
            }
            case KXTextElement::HSPACE_ELEMENT:
            case KXTextElement::NB_HSPACE_ELEMENT:
            case KXTextElement::FIXED_HSPACE_ELEMENT:
                text += ' ';
                break;
            default:
                break;
            }
        }
        if (!last || end.elementIndex() >= count) {
            text += '\n';
        }
    }
    return text;
}

// The engine prints its timings on standard output; they go to standard
// error while it runs, so that standard output holds only the results.
class DiagnosticsToStderr {
public:
    DiagnosticsToStderr() : mySaved(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~DiagnosticsToStderr() {
        std::fflush(stdout);
        if (mySaved >= 0) {
            dup2(mySaved, STDOUT_FILENO);
            close(mySaved);
        }
    }

private:
    const int mySaved;
};

int runPages(const std::vector<std::string> &args) {
    Options options;
    if (!parseArgs(args, options)) {
        return 2;
    }
    // Fonts and pixmaps need the GUI application, on kxtool's own platform
    // whatever QT_QPA_PLATFORM says; no window is ever shown.
    KxLayoutIntegration::install();
    static int argc = 1;
    static char name[] = "kxtool";
    static char *argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);

    // The reader's styles of headings, epigraphs, poems and cites, which
    // the reading application's start-up reads from its folder.
    KXLibrary::DefaultFilesPrefix = KXLibrary::ApplicationDirectory + KXLibrary::FileNameDelimiter +
                                    "default" + KXLibrary::FileNameDelimiter;
    kxInstallLayoutHooks(options.path);
    // Options the run sets (the font size, the per-file layout) live in the
    // unsaved store this installs.
    kxInstallBookRecordHooks();
    KXSharedPtr<BookRecord> record;
    if (kxDescribeBook(options.path, record).isNull()) {
        return 1;
    }
    // Its lines break by the book's language, as the reading window breaks
    // them, not by the interface's.
    BookModel model{record, false};
    if (!kxReadBook(*record, model)) {
        return 1;
    }
    KXTextHyphenator::instance().load(record->language());
    // The contents entries the count of a CHM book starts its topics from:
    // this run's model, as the reading application's on the device.
    const KxLayoutModelScope layoutModel(&model);

    FVTextStyle &style = FVTextStyle::instance();
    style.fontSizeOption.setValue(options.fontSize);
    // The book's font is the device's first font, as for a book without
    // stored settings: the base style's family, or the toolkit's default
    // font when the options name none.
    static std::string family;
    family = options.fontFamily.empty() ? style.fontFamilyOption.value() : options.fontFamily;
    if (!options.fontFamily.empty()) {
        style.fontFamilyOption.setValue(family);
    } else if (family.empty()) {
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
        style.fontFamilyOption.setValue(family);
    }
    static int deviceFontSize = 0;
    deviceFontSize = options.fontSize;
    KXPageHooks &pageHooks = KXPageHooks::installed();
    pageHooks.deviceFontName = [](int) { return family; };
    pageHooks.bookFontName = &family;
    if (KXCharWidthTables::hasRow(options.fontSize)) {
        KXViewHooks::installed().fontSize = &deviceFontSize;
        installCharWidthTable();
    }
    installPageStartTable();
    if (options.lineSpacing > 0) {
        style.lineSpacingPercentOption.setValue(options.lineSpacing);
    }
    DeviceReadingSettings.perPageSize = style.lineSpacingPercentOption.value();
    if (options.hyphenation >= 0) {
        KXTextStyleRegistry::instance().autoHyphenationOption.setValue(options.hyphenation != 0);
    }

    KXQtPaintContext context;
    context.setSize(options.width, options.height);
    int pages = 0;
    {
        PagesView view(context, options.margins);
        view.setModel(model.bookTextModel());
        {
            const DiagnosticsToStderr diagnostics;
            KXDevicePageCount::recalculatePages(view);
        }
        pages = BookPageCount;
        std::printf("pages: %d\n", pages);
        kxReportCut(*record, model);

        if (!options.pngFolder.empty() &&
            !QDir().mkpath(QString::fromLocal8Bit(options.pngFolder.c_str()))) {
            return kxFail("cannot make " + options.pngFolder);
        }
        const int last = options.lastPage > 0 ? std::min(pages, options.lastPage) : pages;
        for (int page = 1; page <= last && (options.text || !options.pngFolder.empty()); ++page) {
            view.jumpToDevicePage(page);
            if (!options.pngFolder.empty()) {
                view.paint();
                char file[32];
                std::snprintf(file, sizeof file, "/page-%04d.png", page);
                const QPixmap *pixmap = context.pixmap();
                if (pixmap == nullptr ||
                    !pixmap->toImage().save(
                        QString::fromLocal8Bit((options.pngFolder + file).c_str()), "PNG")) {
                    return kxFail("cannot write " + options.pngFolder + file);
                }
            } else {
                view.prepareArea();
            }
            if (options.text) {
                const std::string text =
                    pageText(*model.bookTextModel(), view.area.startCursor, view.area.endCursor);
                std::printf("--- page %d\n", page);
                std::fwrite(text.data(), 1, text.size(), stdout);
                // Ends the page's text; a page that ends inside a paragraph
                // has no line end of its own.
                std::fputc('\n', stdout);
            }
        }
        view.setModel(KXSharedPtr<KXTextModel>());
    }
    // The widths the pages' texts and pictures measured after the count,
    // written here, not left to the toolkit's end.
    saveCharWidthTables();
    KXTextParagraphCursorCache::clear();
    if (std::fflush(stdout) != 0) {
        return kxFail("cannot write the pages");
    }
    return 0;
}

const KxCommand pages("pages",
                      "[--size WxH] [--font FAMILY] [--font-size PX] [--line-spacing PERCENT] "
                      "[--margins L,R,T,B] [--hyphenation on|off] [--text] [--png DIR] "
                      "[--last PAGE] FILE",
                      "a book's device pages, their texts and pictures", runPages);

} // namespace
