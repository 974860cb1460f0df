#ifndef BOOKMODEL_H
#define BOOKMODEL_H

#include <cstddef>
#include <map>
#include <string>

#include "KXImageMap.h"
#include "KXSharedPtr.h"
#include "KXTextModel.h"
#include "KXUserData.h"

class BookRecord;
class ContentsModel;

// One opened book in memory: its main text, table of contents, footnotes,
// images and hyperlink targets. The constructor lets the book's format
// plug-in fill it (through KXBookModelHooks::readWithPlugin), so a built
// model is a parsed book; readers fill it only through BookReader. Image
// entries of its text models refer to its image map, which therefore stays
// at one address for the model's life.
class BookModel : public KXUserDataHolder {
public:
    // A hyperlink target: a text model (the main text or a footnote) and a
    // paragraph in it; null and -1 for an unknown label.
    struct Label {
        KXSharedPtr<KXTextModel> model;
        int paragraphNumber = -1;

        Label() = default;
        Label(const KXSharedPtr<KXTextModel> &model, int paragraphNumber)
            : model(model), paragraphNumber(paragraphNumber) {}
    };
    using LabelMap = std::map<std::string, Label>;
    using FootnoteMap = std::map<std::string, KXSharedPtr<KXTextModel>>;

    // Resolves labels for formats whose link targets need more than a map
    // look-up (CHM).
    class HyperlinkMatcher {
    public:
        virtual ~HyperlinkMatcher() = default;
        virtual Label match(const LabelMap &labels, const std::string &id) const = 0;
    };

    explicit BookModel(const KXSharedPtr<BookRecord> &book);
    // A model in the book's language that its caller reads itself, pass by
    // pass (the command-line tools, which report a read that fails): the
    // lines break by the book's language, as in the reading window.
    BookModel(const KXSharedPtr<BookRecord> &book, bool readNow);
    ~BookModel() override;

    KXSharedPtr<BookRecord> book() const { return myBook; }
    const KXSharedPtr<KXTextModel> &bookTextModel() const { return myBookTextModel; }
    const KXSharedPtr<KXTextModel> &contentsModel() const { return myContentsModel; }
    const KXImageMap &imageMap() const { return myImageMap; }
    const FootnoteMap &footnoteMap() const { return myFootnoteMap; }
    const LabelMap &labelMap() const { return myLabelMap; }

    // With a matcher, whatever it answers; otherwise the registered target.
    Label findLabel(const std::string &id) const;
    void setLinkMatcher(const KXSharedPtr<HyperlinkMatcher> &matcher);

    // True when the book ran past the engine's bound (its model reached
    // KXInputLimits::MaxBookModelSize, or its stream decoded
    // KXInputLimits::MaxDecodedTextSize) and its rest was left out: the
    // reader is told that the book is shown cut.
    bool isTextCut() const { return myTextCut; }
    // True once the model holds what a book may: nothing more is written
    // into it, and its readers stop reading.
    bool isFull() const { return myFull; }
    // What the model holds: its main text, contents and footnotes
    // (KXTextModel::heldBytes), its link targets and the documents read
    // into it, the footnotes as their book reader last left them. Inline:
    // the book reader asks before every paragraph and text record it
    // writes.
    std::size_t heldBytes() const {
        return myBookTextModel->heldBytes() + myContentsModel->heldBytes() + myFootnoteBytes +
               myLabelMap.size() * LabelBytes + myDocumentReadBytes;
    }

    // What one content document read into the model (a spine item of an
    // ePub or OpenReader book) counts besides the text it adds: its read
    // sets up a stream, an inflater and a parser, and its section starts a
    // page of its own. A spine naming one small document a million times is
    // cut where its pages are still counted in a reader's time, while a book
    // of fifty thousand documents is held whole.
    static constexpr std::size_t DocumentReadBytes = 256;
    // For a format whose own decoding stops at the bound before the text
    // reaches the model (markup the reader drops counts there too).
    void markTextCut() { myTextCut = true; }

    // Lets the plug-in of the book's file read it into this model again,
    // appending to what is there.
    void loadWithPlugin(const KXSharedPtr<BookRecord> &book);

private:
    friend class BookReader;

    // A link target costs its map entry besides its label.
    static constexpr std::size_t LabelBytes = sizeof(LabelMap::value_type) + 4 * sizeof(void *);

    // Declared in the order that makes them die matcher first, book last.
    KXSharedPtr<BookRecord> myBook;
    KXSharedPtr<KXTextModel> myBookTextModel;
    KXSharedPtr<KXTextModel> myContentsModel;
    KXImageMap myImageMap;
    FootnoteMap myFootnoteMap;
    LabelMap myLabelMap;
    KXSharedPtr<HyperlinkMatcher> myHyperlinkMatcher;
    bool myTextCut = false;
    bool myFull = false;
    // What the footnote models held when their reader last left them.
    std::size_t myFootnoteBytes = 0;
    // DocumentReadBytes for each document read so far.
    std::size_t myDocumentReadBytes = 0;
};

#endif // BOOKMODEL_H
