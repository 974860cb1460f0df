/*
 * Turns the tags of a contents file into queued pages and, given a model, a contents tree. PARAM
 * tags fill in the name and page of the entry at hand, and the closing OBJECT tag makes a tree
 * entry of them. The page names are kept in entry order, so resolveContentsTargets() can find the
 * paragraphs by index once the pages are in the model.
 */
#include "HHCReader.h"

#include "BookModel.h"
#include "CHMReferenceQueue.h"
#include "KXUnicodeUtil.h"

HHCReader::HHCReader(CHMReferenceQueue &queue, BookModel *model, const std::string &encoding)
    : HtmlReader(encoding), myQueue(queue), myModel(model) {
    if (model != nullptr) {
        myBookReader = KXSharedPtr<BookReader>(new BookReader(*model));
    }
}

HHCReader::~HHCReader() = default;

void HHCReader::startDocumentHandler() {
    if (!myBookReader.isNull()) {
        myBookReader->useMainTextModel();
    }
}

void HHCReader::endDocumentHandler() {
    // A file that leaves its lists open closes them here.
    while (!myBookReader.isNull() && myBookReader->contentsParagraphIsOpen()) {
        myBookReader->closeContentsEntry();
    }
    myName.clear();
    myPage.clear();
}

bool HHCReader::characterDataHandler(const char *, std::size_t, bool) {
    return true;
}

bool HHCReader::tagHandler(const HtmlTag &tag) {
    if (tag.start) {
        if (tag.name == "UL") {
            myNewLevel = true;
        } else if (tag.name == "OBJECT") {
            myName.clear();
            myPage.clear();
        } else if (tag.name == "PARAM") {
            std::string name;
            std::string value;
            for (const HtmlAttribute &a : tag.attributes) {
                if (a.name == "NAME") {
                    name = a.value;
                } else if (a.name == "VALUE") {
                    value = a.value;
                }
            }
            if (name == "Name") {
                myName = value;
            } else if (name == "Local") {
                // Queued even without a model: this is how CHMTextStream gets its page names.
                myPage = myQueue.add(value, true);
            }
        }
        return true;
    }
    if (myBookReader.isNull()) {
        return true;
    }
    if (tag.name == "UL") {
        myBookReader->closeContentsEntry();
    } else if (tag.name == "OBJECT" && (!myName.empty() || !myPage.empty())) {
        // The first entry after a UL nests in the open one; a later one closes its sibling first.
        // For UL, A, B, UL, C, entry B closes A, and C opens inside B.
        if (myNewLevel) {
            myNewLevel = false;
        } else {
            myBookReader->closeContentsEntry();
        }
        myBookReader->openContentsEntry(-1);
        myBookReader->appendContentsText(myName.empty() ? std::string("...") : myName, 0);
        // Pushed even when empty, so that an index here stays the number of the entry opened
        // above.
        myPages.push_back(stringToLowerCase(myPage));
    }
    return true;
}

void HHCReader::resolveContentsTargets() {
    if (myBookReader.isNull()) {
        return;
    }
    for (std::size_t i = 0; i < myPages.size(); ++i) {
        const int paragraph =
            myPages[i].empty() ? -1 : myModel->findLabel(myPages[i]).paragraphNumber;
        myBookReader->setContentsTarget(static_cast<int>(i), paragraph);
    }
}
