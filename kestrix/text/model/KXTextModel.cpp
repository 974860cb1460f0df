#include "KXTextModel.h"

#include <cstring>
#include <limits>
#include <utility>

#include "KXEntryBytes.h"
#include "KXHandleTable.h"
#include "KXLibrary.h"
#include "KXStringUtil.h"
#include "KXTextParagraph.h"
#include "KXTextStyleEntry.h"

namespace {

// A paragraph of more records than this is never shared.
const std::uint32_t MaxSharedRecords = 8;

// Spaces, tabs and line ends only.
bool textModelIsBlank(const unsigned char *text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = text[i];
        if (c != ' ' && (c < '\t' || c > '\r')) {
            return false;
        }
    }
    return true;
}

std::string languageOrDefault(const std::string &language) {
    return language.empty() ? KXLibrary::language() : language;
}

} // namespace

KXTextModel::KXTextModel(const std::string &language, std::size_t rowSize,
                         std::size_t paragraphBytes)
    : myLanguage(languageOrDefault(language)), myParagraphBytes(paragraphBytes),
      myAllocator(rowSize) {}

// Pooled paragraphs are only destroyed here: the pool frees their memory
// in a few blocks when it goes, after them.
KXTextModel::~KXTextModel() {
    for (KXTextParagraph *paragraph : myParagraphs) {
        if (!paragraph->myShared) {
            destroyParagraph(paragraph);
        }
    }
    for (const SharedParagraph &shared : mySharedParagraphs) {
        destroyParagraph(shared.paragraph);
    }
}

void KXTextModel::releaseFinishedParagraphs() {
    if (myParagraphs.size() < 2) {
        return;
    }
    // Their pool memory takes the paragraphs still to come, and the list
    // keeps only the last one.
    const std::size_t end = myParagraphs.size() - 1;
    for (std::size_t i = 0; i < end; ++i) {
        KXTextParagraph *paragraph = myParagraphs[i];
        if (!paragraph->myShared) {
            const std::size_t poolSize = paragraph->myPoolSize;
            destroyParagraph(paragraph);
            if (poolSize != 0) {
                myParagraphPool.release(paragraph, poolSize);
            }
        }
    }
    myParagraphs.erase(myParagraphs.begin(), myParagraphs.begin() + static_cast<long>(end));
    myReleasedCount += end;
    if (myParagraphs.back()->entryCount() != 0) {
        return;
    }
    // A shared paragraph stands for ones still to come: its records move
    // out of the rows, as the copy they are compared with.
    for (SharedParagraph &shared : mySharedParagraphs) {
        if (shared.kept == nullptr && !shared.records.empty()) {
            shared.kept.reset(new unsigned char[shared.records.size()]);
            std::memcpy(shared.kept.get(), shared.records.data(), shared.records.size());
            shared.paragraph->myFirstEntry = shared.kept.get();
        }
    }
    myAllocator.releaseEarlierRows();
}

void KXTextModel::destroyParagraph(KXTextParagraph *paragraph) {
    if (paragraph->myPoolSize == 0) {
        delete paragraph;
    } else {
        paragraph->~KXTextParagraph();
    }
}

bool KXTextModel::isRightToLeft() const {
    return hasSettledDirection() ? mySettledRightToLeft == 1 : isRightToLeftLanguage(myLanguage);
}

// A text of empty lines (a million line feeds) would cost a paragraph
// object for each, and so would the blanks between the block tags of an
// HTML page (a paragraph holding a line feed between every two of text): a
// finished paragraph holding nothing but kind changes and at most a few
// blanks becomes the one earlier paragraph just like it, and costs only its
// place in the list; its records are given back when they end the last
// row. Only a few such forms are kept: text has a few kinds of empty line,
// not many.
void KXTextModel::shareLastParagraph() {
    if (myParagraphs.empty()) {
        return;
    }
    KXTextParagraph *last = myParagraphs.back();
    if (last->myShared || last->entryCount() > MaxSharedRecords || kind() == TREE_MODEL) {
        return;
    }
    // Most often the paragraph is the form met last once more, its records
    // the last bytes written.
    if (!mySharedParagraphs.empty()) {
        const SharedParagraph &recent = mySharedParagraphs[0];
        const std::size_t size = recent.records.size();
        if (recent.paragraph->entryCount() == last->entryCount() && size != 0 &&
            myAllocator.endsLastRow(last->myFirstEntry, size) &&
            std::memcmp(recent.records.data(), last->myFirstEntry, size) == 0 &&
            recent.kind == last->kind()) {
            useSharedParagraph(0);
            return;
        }
    }
    // Controls of 2 bytes, and a text record of its 5 and its blanks. The
    // records are walked here, not with an iterator, and compared where they
    // lie unless a row ends between them: a book has one such paragraph
    // between every two of its text.
    char copy[2 * MaxSharedRecords + 5 + MAX_SHARED_TEXT];
    const unsigned char *const first = last->myFirstEntry;
    const unsigned char *record = first;
    std::size_t size = 0;
    bool text = false;
    bool parted = false;
    for (std::uint32_t i = 0; i < last->entryCount(); ++i) {
        if (*record == 0) {
            if (!parted) {
                std::memcpy(copy, first, size);
                parted = true;
            }
            record = KXRowAllocator::nextRow(record);
        }
        std::size_t length = 2;
        if (*record == KXTextParagraphEntry::TEXT_ENTRY && !text) {
            const std::uint32_t n = KXEntryBytes::readUInt32(record + 1);
            if (n > MAX_SHARED_TEXT || !textModelIsBlank(record + 5, n)) {
                return;
            }
            text = true;
            length = 5 + n;
        } else if (*record != KXTextParagraphEntry::CONTROL_ENTRY) {
            return;
        }
        if (parted) {
            std::memcpy(copy + size, record, length);
        }
        size += length;
        record += length;
    }
    const char *const records = parted || size == 0 ? copy : reinterpret_cast<const char *>(first);
    const int lastKind = last->kind();
    for (std::size_t i = 0; i < mySharedParagraphs.size(); ++i) {
        const SharedParagraph &shared = mySharedParagraphs[i];
        if (shared.kind == lastKind && shared.records.size() == size &&
            std::memcmp(shared.records.data(), records, size) == 0) {
            // The form met last is looked at first next time: a book
            // repeats one form of empty line.
            useSharedParagraph(i);
            return;
        }
    }
    if (mySharedParagraphs.size() < 16) {
        last->myShared = true;
        mySharedParagraphs.push_back({lastKind, std::string(records, size), last, nullptr});
    }
}

void KXTextModel::useSharedParagraph(std::size_t form) {
    if (form != 0) {
        std::swap(mySharedParagraphs[0], mySharedParagraphs[form]);
    }
    KXTextParagraph *last = myParagraphs.back();
    if (last->entryCount() != 0) {
        myAllocator.releaseLast(last->myFirstEntry);
    }
    const std::size_t poolSize = last->myPoolSize;
    destroyParagraph(last);
    if (poolSize != 0) {
        myParagraphPool.release(last, poolSize);
    }
    myParagraphs.back() = mySharedParagraphs[0].paragraph;
    myLastEntry = nullptr;
}

// textRoom behind a text record: it grows, unless it would grow too long.
unsigned char *KXTextModel::growTextRecord(std::size_t length) {
    unsigned char *record;
    std::size_t written = 0;
    if (myLastEntry != nullptr && myLastEntry[0] == KXTextParagraphEntry::TEXT_ENTRY &&
        KXEntryBytes::readUInt32(myLastEntry + 1) + length <=
            std::numeric_limits<std::uint32_t>::max()) {
        written = KXEntryBytes::readUInt32(myLastEntry + 1);
        record = myAllocator.reallocateLast(myLastEntry, 5 + written + length);
        KXTextParagraph *paragraph = myParagraphs.back();
        if (paragraph->myFirstEntry == myLastEntry) {
            paragraph->myFirstEntry = record;
        }
        myLastEntry = record;
    } else {
        record = allocateRecord(5 + length);
        record[0] = KXTextParagraphEntry::TEXT_ENTRY;
    }
    KXEntryBytes::writeUInt32(record + 1, static_cast<std::uint32_t>(written + length));
    return record + 5 + written;
}

void KXTextModel::appendTextPieces(const std::vector<std::string> &pieces) {
    if (pieces.empty()) {
        return;
    }
    std::size_t length = 0;
    for (const std::string &piece : pieces) {
        length += piece.size();
    }
    unsigned char *at = textRoom(length);
    for (const std::string &piece : pieces) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    }
}

void KXTextModel::appendImageEntry(const std::string &id, const KXImageMap *imageMap,
                                   std::int16_t vOffset) {
    const std::size_t idLength = KXEntryBytes::terminatedLength(id);
    unsigned char *record = allocateRecord(8 + idLength);
    record[0] = KXTextParagraphEntry::IMAGE_ENTRY;
    KXEntryBytes::writeUInt32(record + 1, KXHandleTable::imageMaps().handleFor(imageMap));
    KXEntryBytes::writeInt16(record + 5, vOffset);
    std::memcpy(record + 7, id.data(), idLength);
    record[7 + idLength] = 0;
}

void KXTextModel::appendLinkControlEntry(int textKind, const std::string &label,
                                         const std::string &hyperlinkType) {
    const std::size_t labelLength = KXEntryBytes::terminatedLength(label);
    const std::size_t typeLength = KXEntryBytes::terminatedLength(hyperlinkType);
    unsigned char *record = allocateRecord(4 + labelLength + typeLength);
    record[0] = KXTextParagraphEntry::HYPERLINK_CONTROL_ENTRY;
    record[1] = static_cast<unsigned char>(textKind);
    std::memcpy(record + 2, label.data(), labelLength);
    record[2 + labelLength] = 0;
    std::memcpy(record + 3 + labelLength, hyperlinkType.data(), typeLength);
    record[3 + labelLength + typeLength] = 0;
}

void KXTextModel::appendStyleEntry(const KXTextStyleEntry &entry) {
    entry.writeRecord(allocateRecord(entry.recordSize()));
}

void KXTextModel::appendFixedSpaceEntry(unsigned char length) {
    unsigned char *record = allocateRecord(2);
    record[0] = KXTextParagraphEntry::FIXED_HSPACE_ENTRY;
    record[1] = length;
}

void KXTextModel::appendBidiResetEntry() {
    allocateRecord(1)[0] = KXTextParagraphEntry::RESET_BIDI_ENTRY;
}
