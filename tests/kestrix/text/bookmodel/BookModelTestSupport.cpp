#include "BookModelTestSupport.h"

#include "BookReader.h"
#include "ImageEntry.h"
#include "KXFSManager.h"
#include "KXTextControlEntry.h"
#include "KXTextEntry.h"
#include "KXTextFixedHSpaceEntry.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXUnixFSManager.h"

namespace {

// File names are taken as they are: the tests run without the toolkit's
// codecs.
class BookModelTestFSManager : public KXUnixFSManager {
public:
    std::string convertFilenameToUtf8(const std::string &name) const override { return name; }
};

} // namespace

BookModelHooksScope::BookModelHooksScope() : mySaved(KXBookModelHooks::installed()) {
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new BookModelTestFSManager());
    }
    KXBookModelHooks &hooks = KXBookModelHooks::installed();
    hooks.bookFilePath = [](const BookRecord &book) { return book.path; };
    hooks.bookLanguage = [](const BookRecord &book) { return book.language; };
    ClosedParagraphCount = 0;
    ContentsTextState = 0;
}

BookModelHooksScope::~BookModelHooksScope() {
    KXBookModelHooks::installed() = mySaved;
    ClosedParagraphCount = 0;
    ContentsTextState = 0;
}

std::string describeParagraph(const KXTextParagraph &paragraph) {
    std::string text = "P" + std::to_string(paragraph.kind()) + "[";
    KXTextParagraphIterator it(paragraph);
    for (; !it.atEnd(); it.next()) {
        if (it.index() != 0) {
            text += ' ';
        }
        KXTextParagraphEntry *entry = it.entry().get();
        if (auto *t = dynamic_cast<KXTextEntry *>(entry)) {
            text += "T:" + std::string(t->data(), t->byteLength());
        } else if (auto *image = dynamic_cast<ImageEntry *>(entry)) {
            text += "I:" + image->id() + "@" + std::to_string(image->vOffset());
        } else if (auto *link = dynamic_cast<KXTextHyperlinkControlEntry *>(entry)) {
            text += "L" + std::to_string(link->kind()) + ":" + link->label() + ":" +
                    link->hyperlinkType();
        } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry)) {
            text += std::string(control->isStart() ? "C+" : "C-") + std::to_string(control->kind());
        } else if (auto *space = dynamic_cast<KXTextFixedHSpaceEntry *>(entry)) {
            text += "F" + std::to_string(space->length());
        } else if (it.code() == KXTextParagraphEntry::STYLE_ENTRY) {
            text += "S";
        } else if (it.code() == KXTextParagraphEntry::RESET_BIDI_ENTRY) {
            text += "B";
        } else {
            text += "?";
        }
    }
    return text + "]";
}

std::string describeModel(const KXTextModel &model) {
    std::string text;
    for (int i = 0; i < model.paragraphCount(); ++i) {
        if (i != 0) {
            text += " | ";
        }
        text += describeParagraph(*model.paragraph(i));
    }
    return text;
}
