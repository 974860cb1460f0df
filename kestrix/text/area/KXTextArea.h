#ifndef KXTEXTAREA_H
#define KXTEXTAREA_H

#include <string>
#include <vector>

#include "KXColor.h"
#include "KXMirroredPaintContext.h"
#include "KXSharedPtr.h"
#include "KXTextCursor.h"
#include "KXTextElementArea.h"
#include "KXTextLineInfo.h"
#include "KXTextTreeNodeArea.h"

class KXPaintContext;
class KXTextControlElement;
class KXTextElement;
struct KXTextMark;
class KXTextModel;
class KXTextParagraphCursor;
class KXTextSelectionModel;
class KXTextStyle;
class KXTextStyleDecoration;
class KXTextStyleElement;
class KXTextWord;
struct KXTextStyleMetrics;
struct KXTextTreeNodeInfo;

// One page of a text model inside a view: where it lies, its first and last
// positions, its lines and, after each paint, a map of every word, word
// fragment, image and contents-tree box on it, which answers every question
// about what lies under a point. Page building is KXTextAreaController's.
//
// The fields are read directly by page building, painting, selection, word
// marks and the text view.
class KXTextArea {
public:
    // What the area asks of its view. The view is never deleted through it.
    class Properties {
    public:
        // The style every page starts from.
        virtual KXSharedPtr<KXTextStyle> baseStyle() const = 0;
        // "selectionBackground", "highlightedText", "treeLines" or a text
        // style's colour name.
        virtual KXColor color(const std::string &name) const = 0;
        virtual bool isSelectionEnabled() const = 0;

    protected:
        ~Properties() = default;
    };

    // The running state of a pass over elements: the text style and bidi
    // level in force and the height of a word under that style. It sets the
    // font of the area's drawing context at every change of style, so the
    // context always measures with the style last changed. A short-lived
    // value on the caller's stack.
    class Style {
    public:
        Style(KXTextArea &area, const KXSharedPtr<KXTextStyle> &baseStyle);

        KXTextArea &area() const { return myArea; }
        const KXSharedPtr<KXTextStyle> &textStyle() const { return myTextStyle; }
        // The level no lowering goes under: that of the paragraph entered
        // last, at first the page's (1 for a right-to-left page).
        unsigned char baseBidiLevel() const { return myBaseBidiLevel; }
        // The paragraph's base level becomes the base and the level in
        // force, as at the paragraph's start.
        void enterParagraph(const KXTextParagraphCursor &paragraph);

        // Another style object forgets the cached word height; the font is
        // set in every case.
        void changeTextStyle(const KXSharedPtr<KXTextStyle> &style, unsigned char level);
        void applyElement(const KXTextElement &element);
        // The elements of from's paragraph from from's element index up to,
        // not including, to's; to lies in the same paragraph, not before.
        void applyElements(const KXTextCursor &from, const KXTextCursor &to);
        void applyControl(const KXTextControlElement &control);
        void applyForcedStyle(const KXTextStyleElement &element);
        void raiseBidiLevel();
        void lowerBidiLevel();

        // count -1: to the word's end. The whole word (0, -1) uses and fills
        // the word's width cache and ignores the hyphen.
        int wordWidth(const KXTextWord &word, int first, int count, bool addHyphenationSign) const;
        // A word from the character where the line enters it.
        int elementWidth(const KXTextElement &element, int charIndex,
                         const KXTextStyleMetrics &metrics) const;
        int elementHeight(const KXTextElement &element, const KXTextStyleMetrics &metrics);
        int elementDescent(const KXTextElement &element) const;
        // The width a picture is fitted into on the line being laid out or
        // drawn; below 0, the area's.
        void setImageRoom(int room) { myImageRoom = room; }

        // Read and written directly by the line builder and painting.
        unsigned char bidiLevel = 0;

    private:
        // The decoration of the style in force, made once for both.
        const KXSharedPtr<KXTextStyle> &decoratedStyle(const KXTextStyleDecoration &decoration);
        void setFont() const;
        int imageBoxWidth() const;
        KXPaintContext &context() const;

        KXTextArea &myArea;
        KXSharedPtr<KXTextStyle> myTextStyle;
        int myWordHeight = -1;
        int myImageRoom = -1;
        unsigned char myBaseBidiLevel = 0;
    };

    KXTextArea(KXPaintContext &context, const Properties &properties);
    KXTextArea(const KXTextArea &) = delete;
    KXTextArea &operator=(const KXTextArea &) = delete;
    ~KXTextArea();

    // Clears the area and takes a model that has paragraphs (the start at
    // its first one); a right-to-left model gets a mirrored context, any
    // other model with paragraphs loses it. A null or empty model is
    // dropped and the mirrored context stays.
    void setModel(const KXSharedPtr<KXTextModel> &model);
    // Both cursors null, no lines, no maps, an empty selection; the model,
    // mirrored context and line cache stay.
    void clear();

    // Made on first request; lives as long as the area.
    KXTextSelectionModel &selectionModel();
    bool hasSelectionModel() const { return !selectionModelPtr.isNull(); }

    // The mirrored context while the model is right to left, else context.
    KXPaintContext &drawingContext() const;
    // The page's direction, which the strip under it follows.
    bool isRightToLeft() const { return !mirroredContext.isNull(); }
    // A paragraph that runs the other way than its page: its lines are
    // laid out in its own direction and then mirrored inside the area.
    bool runsAgainstPage(const KXTextParagraphCursor &paragraph) const;

    // A screen column in the logical coordinates of element areas.
    int realX(int x) const;
    // Whether character pos - 1 of the word is a hyphen-minus: a word broken
    // at pos needs no hyphen of its own then.
    static bool hyphenBefore(const KXTextWord &word, int pos);

    // An absolute point is in view coordinates, else area-relative.
    // The paragraph whose text flows around the point, also between words;
    // -1 when none.
    int paragraphAt(int x, int y, bool absolute) const;
    // The pointers stay valid until the next paint or clear.
    const KXTextElementArea *elementAreaAt(int x, int y, bool absolute) const;
    const KXTextTreeNodeArea *treeNodeAreaAt(int x, int y, bool absolute) const;

    // Painting: draws the lines and rebuilds the element and tree-node
    // areas.
    void paint();
    // A line could not be laid out or painted: the device stops decoding.
    static void raiseDecodeExitFlag();
    void prepareTextLine(Style &style, const KXTextLineInfo &line, int top);
    // The room between the line's indents, where its pictures must fit.
    int imageRoom(const KXTextLineInfo &line) const;
    // Files the area at its level above the paragraph's base.
    void addElementArea(const Style &style, const KXTextElementArea &area);
    // Places the finished run of the level above the paragraph's base.
    void flushRevertedElements(const Style &style, unsigned char level);
    // The areas of the line being prepared, from firstArea on, turned
    // about the area's middle: the line of a paragraph that runs against
    // its page.
    void mirrorLine(std::size_t firstArea);
    void drawTextLine(Style &style, const KXTextLineInfo &line, int top, int from, int to);
    void drawSelectionRectangle(int left, int top, int right, int bottom);
    int characterX(Style &style, const KXTextParagraphCursor &paragraph,
                   const KXTextElementArea &area, int charIndex, bool fromStart);
    void drawTreeLines(const KXTextTreeNodeInfo &node, int x, int baseline, int height, int below);
    void drawWord(Style &style, int x, int y, const KXTextWord &word, int first, int count,
                  bool addHyphenationSign);
    void drawString(Style &style, int x, int y, const char *text, int length,
                    const KXTextMark *marks, int shift, bool rtl);

    // The view's context and the view; not owned.
    KXPaintContext &context;
    const Properties &properties;
    KXSharedPtr<KXMirroredPaintContext> mirroredContext;
    // The area's place inside the view, set by the view before use.
    int hOffset = 0;
    int vOffset = 0;
    int width = 0;
    int height = 0;
    KXSharedPtr<KXTextModel> model;
    KXTextCursor startCursor;
    KXTextCursor endCursor;
    // The page's lines, top to bottom.
    std::vector<KXSharedPtr<KXTextLineInfo>> lineInfos;
    // Lines kept for reuse while a page is rebuilt, in the order of their
    // starts, one a start.
    std::vector<KXSharedPtr<KXTextLineInfo>> lineInfoCache;
    // The styles decorations last made, for the next control that asks for
    // the same decoration of the same style: every paragraph of a book
    // opens with its kind's.
    struct DecoratedStyle {
        KXSharedPtr<KXTextStyle> base;
        const KXTextStyleDecoration *decoration = nullptr;
        KXSharedPtr<KXTextStyle> style;
    };
    std::vector<DecoratedStyle> decoratedStyles;
    // Rebuilt by each paint, in the order the elements were placed.
    std::vector<KXTextElementArea> elementAreas;
    // Scratch of painting: entry k holds the pending areas of bidi level
    // base + k + 1; all empty between lines.
    std::vector<std::vector<KXTextElementArea>> reversedRuns;
    std::vector<KXTextTreeNodeArea> treeNodeAreas;
    // Through selectionModel(); null until first asked for.
    KXSharedPtr<KXTextSelectionModel> selectionModelPtr;
};

#endif // KXTEXTAREA_H
