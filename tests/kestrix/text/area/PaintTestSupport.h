#ifndef PAINTTESTSUPPORT_H
#define PAINTTESTSUPPORT_H

#include <map>
#include <string>
#include <vector>

#include "DeviceRoot.h"
#include "KXDialogManager.h"
#include "KXHeadlessDialogManager.h"
#include "KXImageData.h"
#include "KXLibrary.h"
#include "KXTextAreaTestSupport.h"
#include "KXTextSelectionModel.h"
#include "KXUnicodeTableLoader.h"
#include "KXWordMarkGlobals.h"

// The staged character table, so that letters are letters for word
// selection and word marks. Nested scopes share the outermost one's table:
// a caller that lays out many books (the layout fuzz target) keeps one
// scope for its whole run and loads the table once.
class StagedUnicodeTable {
public:
    StagedUnicodeTable() {
        if (depth()++ > 0) {
            return;
        }
        savedFramework() = KXLibrary::FrameworkDirectory;
        KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
        forgetUnicodeTable();
        loadUnicodeTable();
    }
    ~StagedUnicodeTable() {
        if (--depth() > 0) {
            return;
        }
        forgetUnicodeTable();
        KXLibrary::FrameworkDirectory = savedFramework();
    }
    StagedUnicodeTable(const StagedUnicodeTable &) = delete;
    StagedUnicodeTable &operator=(const StagedUnicodeTable &) = delete;

private:
    static int &depth() {
        static int scopes = 0;
        return scopes;
    }
    static std::string &savedFramework() {
        static std::string framework;
        return framework;
    }
};

// A base style whose alignment a test chooses.
class PaintTextStyle : public TestTextStyle {
public:
    int alignment() const override { return align; }

    int align = 1;
};

// The view's side of the area: every colour name has its own colour, so
// that a drawing call tells which colour it was made with.
class PaintAreaProperties : public KXTextArea::Properties {
public:
    PaintAreaProperties() : style(new PaintTextStyle()) {}

    KXSharedPtr<KXTextStyle> baseStyle() const override { return style; }
    KXColor color(const std::string &name) const override {
        const auto it = colors.find(name);
        return it != colors.end() ? it->second : KXColor(0, 0, 0);
    }
    bool isSelectionEnabled() const override { return selectionEnabled; }

    PaintTextStyle &base() const { return static_cast<PaintTextStyle &>(*style); }

    KXSharedPtr<KXTextStyle> style;
    std::map<std::string, KXColor> colors{
        {KXTextStyle::SelectionBackgroundColor, KXColor(200, 200, 255)},
        {KXTextStyle::HighlightedTextColor, KXColor(255, 0, 0)},
        {KXTextStyle::TreeLinesColor, KXColor(0, 128, 0)},
    };
    bool selectionEnabled = true;
};

// A book laid out by the controller on a surface where a character is 10
// pixels wide, a space 5 and a line 20 + 5 high, then painted. A paragraph's
// first line starts 40 pixels in.
class PaintFixture {
public:
    explicit PaintFixture(const std::string &language = "en", int width = 600, int height = 800)
        : book(language), context(600, 800), area(context, properties) {
        area.width = width;
        area.height = height;
        WordMarkCursor = KXTextCursor();
    }
    ~PaintFixture() {
        // The mark must not outlive the book.
        WordMarkCursor = KXTextCursor();
    }

    // Lays out the first page and paints it.
    void layOut() {
        area.setModel(book.model.bookTextModel());
        area.preparePage();
        paint();
    }
    void paint() {
        context.calls.clear();
        area.paint();
    }

    KXTextSelectionModel &selection() { return area.selectionModel(); }

    KXTextCursor cursorAt(int paragraph, int element = 0, int charIndex = 0) const {
        return book.cursorAt(paragraph, element, charIndex);
    }

    // The text of an element area, from the word it shows.
    std::string areaText(const KXTextElementArea &a) const {
        const KXTextWord *word = wordAt(a.ParagraphIndex, a.ElementIndex);
        if (word == nullptr) {
            return std::string();
        }
        const std::size_t from = utf8CharsToBytes(word->data(), a.StartCharIndex);
        const std::size_t to = utf8CharsToBytes(word->data(), a.StartCharIndex + a.Length);
        return std::string(word->data() + from, to - from);
    }

    KXTextWord *wordAt(int paragraph, int element) const {
        KXSharedPtr<KXTextParagraphCursor> cursor =
            KXTextParagraphCursor::cursor(book.text(), paragraph);
        if (element >= cursor->elementCount() ||
            cursor->element(element)->kind() != KXTextElement::WORD_ELEMENT) {
            return nullptr;
        }
        return static_cast<KXTextWord *>(cursor->element(element));
    }

    // The first element area that shows this text.
    const KXTextElementArea *areaOf(const std::string &text) const {
        for (const KXTextElementArea &a : area.elementAreas) {
            if (areaText(a) == text) {
                return &a;
            }
        }
        return nullptr;
    }

    std::vector<FixedWidthPaintContext::Call> callsOf(const std::string &what) const {
        std::vector<FixedWidthPaintContext::Call> found;
        for (const FixedWidthPaintContext::Call &call : context.calls) {
            if (call.what == what) {
                found.push_back(call);
            }
        }
        return found;
    }

    AreaHooksScope hooks;
    StagedUnicodeTable unicodeTable;
    AreaBook book;
    FixedWidthPaintContext context;
    PaintAreaProperties properties;
    KXTextAreaController area;
};

// A dialog manager with a clipboard, installed for one test.
class ClipboardManager : public KXHeadlessDialogManager {
public:
    struct Copy {
        std::string text;
        bool image = false;
        int type = -1;
    };

    static ClipboardManager &install() {
        auto *manager = new ClipboardManager();
        installInstance(manager);
        return *manager;
    }

    bool isClipboardSupported(ClipboardType type) const override {
        return type == MainClipboard || type == SelectionClipboard;
    }
    void setClipboardText(const std::string &text, ClipboardType type) const override {
        copies.push_back(Copy{text, false, type});
    }
    void setClipboardImage(const KXImageData &, ClipboardType type) const override {
        copies.push_back(Copy{std::string(), true, type});
    }

    mutable std::vector<Copy> copies;
};

class ClipboardScope {
public:
    ClipboardScope() : manager(ClipboardManager::install()) {}
    ~ClipboardScope() { KXDialogManager::deleteInstance(); }

    ClipboardManager &manager;
};

#endif // PAINTTESTSUPPORT_H
