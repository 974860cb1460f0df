#ifndef KXTEXTAREATESTSUPPORT_H
#define KXTEXTAREATESTSUPPORT_H

#include <string>
#include <vector>

#include "../../core/filesystem/KXTestFSManager.h"
#include "AreaTestSupport.h"
#include "DeviceRoot.h"
#include "FixedWidthPaintContext.h"
#include "KXLibrary.h"
#include "KXTextArea.h"
#include "KXTextAreaController.h"
#include "KXTextHyphenator.h"
#include "KXTextLineInfo.h"
#include "KXTextParagraphCursor.h"
#include "KXTextStyle.h"
#include "KXTextStyleRegistry.h"
#include "KXTextWord.h"
#include "KXUnicodeUtil.h"
#include "KXViewHooks.h"

// A base style whose every answer a test sets; by default no indents, no
// spacing, no size (the paint context's own height), hyphenation allowed.
class TestTextStyle : public KXTextStyle {
public:
    bool isDecorated() const override { return false; }
    const std::string &fontFamily() const override { return family; }
    int fontSize() const override { return size; }
    bool bold() const override { return false; }
    bool italic() const override { return false; }
    const std::string &colorName() const override { return color; }
    std::int16_t spaceBefore(const KXTextStyleMetrics &) const override { return before; }
    std::int16_t spaceAfter(const KXTextStyleMetrics &) const override { return after; }
    std::int16_t leftIndent(const KXTextStyleMetrics &, bool) const override { return left; }
    std::int16_t rightIndent(const KXTextStyleMetrics &, bool) const override { return right; }
    std::int16_t firstLineIndentDelta(const KXTextStyleMetrics &) const override {
        return firstLine;
    }
    int verticalShift() const override { return shift; }
    int alignment() const override { return 1; }
    double lineSpace() const override { return spacing; }
    bool allowHyphenations() const override { return hyphenate; }

    std::string family = "Serif";
    std::string color;
    int size = 0;
    std::int16_t before = 0;
    std::int16_t after = 0;
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::int16_t firstLine = 0;
    int shift = 0;
    double spacing = 1.0;
    bool hyphenate = true;
};

class TestAreaProperties : public KXTextArea::Properties {
public:
    TestAreaProperties() : style(new TestTextStyle()) {}

    KXSharedPtr<KXTextStyle> baseStyle() const override { return style; }
    KXColor color(const std::string &) const override { return KXColor(); }
    bool isSelectionEnabled() const override { return false; }

    TestTextStyle &base() const { return static_cast<TestTextStyle &>(*style); }

    KXSharedPtr<KXTextStyle> style;
};

// Lets the layout raise the device's decoding-exit flag into a local byte for the test's
// life, and keeps automatic hyphenation as the test sets it.
class AreaHooksScope {
public:
    AreaHooksScope() : mySaved(KXViewHooks::installed().decodeExitFlag) {
        KXViewHooks::installed().decodeExitFlag = &decodeExit;
        // The style registry reads styles.xml through the file system.
        installTestFSManager();
        myHyphenation = KXTextStyleRegistry::instance().autoHyphenationOption.value();
        KXTextStyleRegistry::instance().autoHyphenationOption.setValue(false);
    }
    ~AreaHooksScope() {
        KXViewHooks::installed().decodeExitFlag = mySaved;
        KXTextStyleRegistry::instance().autoHyphenationOption.setValue(myHyphenation);
    }

    unsigned char decodeExit = 0;

private:
    unsigned char *mySaved;
    bool myHyphenation = true;
};

// The staged patterns of the device, loaded for one language, with
// automatic hyphenation on.
class StagedHyphenation {
public:
    explicit StagedHyphenation(const std::string &language)
        : mySavedFramework(KXLibrary::FrameworkDirectory) {
        KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
        KXTextHyphenator::deleteInstance();
        KXTextHyphenator::instance().load(language);
        KXTextStyleRegistry::instance().autoHyphenationOption.setValue(true);
    }
    ~StagedHyphenation() {
        KXTextHyphenator::deleteInstance();
        KXLibrary::FrameworkDirectory = mySavedFramework;
    }

private:
    std::string mySavedFramework;
};

// Takes the elements of a cursor's paragraph away for the test's length, as
// when a paragraph is built again with fewer elements than a cursor of the
// page counts on; they are built again at the end.
class EmptiedParagraph {
public:
    explicit EmptiedParagraph(const KXTextCursor &cursor) : myParagraph(cursor.paragraphCursor()) {
        myParagraph->clear();
    }
    ~EmptiedParagraph() { myParagraph->fill(); }

private:
    KXSharedPtr<KXTextParagraphCursor> myParagraph;
};

// A book, a surface of fixed widths and a controller over them. Lines come
// out in characters of 10 pixels and spaces of 5; a line is 20 + 5 high.
class AreaFixture {
public:
    explicit AreaFixture(const std::string &language = "en", int width = 200, int height = 100)
        : book(language), context(600, 800), area(context, properties) {
        area.width = width;
        area.height = height;
    }

    void open() { area.setModel(book.model.bookTextModel()); }

    KXTextCursor cursorAt(int paragraph, int element = 0, int charIndex = 0) const {
        return book.cursorAt(paragraph, element, charIndex);
    }

    KXSharedPtr<KXTextLineInfo> line(int paragraph, int element = 0, int charIndex = 0) {
        KXTextCursor start = cursorAt(paragraph, element, charIndex);
        KXTextCursor paragraphStart = start;
        paragraphStart.toParagraphStart();
        KXTextCursor end = start;
        end.toParagraphEnd();
        KXTextArea::Style style(area, properties.baseStyle());
        style.applyElements(paragraphStart, start);
        return area.layOutLine(style, start, end);
    }

    AreaHooksScope hooks;
    AreaBook book;
    FixedWidthPaintContext context;
    TestAreaProperties properties;
    KXTextAreaController area;
};

// The text of a line: its words (or their pieces) with one space for each
// space element.
inline std::string lineText(const KXTextLineInfo &line) {
    std::string text;
    const KXTextParagraphCursor &paragraph = *line.realStart.paragraphCursor();
    int charIndex = line.realStart.charIndex();
    for (int i = line.realStart.elementIndex(); i <= line.end.elementIndex(); ++i) {
        if (i >= paragraph.elementCount()) {
            break;
        }
        const KXTextElement *element = paragraph.element(i);
        const int kind = element->kind();
        if (i == line.end.elementIndex()) {
            if (kind == KXTextElement::WORD_ELEMENT && line.end.charIndex() > charIndex) {
                const auto *word = static_cast<const KXTextWord *>(element);
                const std::size_t from = utf8CharsToBytes(word->data(), charIndex);
                const std::size_t to = utf8CharsToBytes(word->data(), line.end.charIndex());
                text.append(word->data() + from, to - from);
            }
            break;
        }
        if (kind == KXTextElement::WORD_ELEMENT) {
            const auto *word = static_cast<const KXTextWord *>(element);
            const std::size_t from = utf8CharsToBytes(word->data(), charIndex);
            text.append(word->data() + from, word->size() - from);
        } else if (kind == KXTextElement::HSPACE_ELEMENT ||
                   kind == KXTextElement::NB_HSPACE_ELEMENT) {
            text += ' ';
        }
        charIndex = 0;
    }
    return text;
}

#endif // KXTEXTAREATESTSUPPORT_H
