#include "KXTextModel.h"

#include <cstring>
#include <limits>

#include "KXEntryBytes.h"
#include "KXHandleTable.h"
#include "KXLibrary.h"
#include "KXStringUtil.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextStyleEntry.h"

namespace {

// A paragraph of more records than this is never shared.
const std::uint32_t MaxSharedRecords = 8;

std::string languageOrDefault(const std::string &language) {
    return language.empty() ? KXLibrary::language() : language;
}

} // namespace

KXTextModel::KXTextModel(const std::string &language, std::size_t rowSize)
    : myLanguage(languageOrDefault(language)), myAllocator(rowSize) {}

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

void KXTextModel::destroyParagraph(KXTextParagraph *paragraph) {
    if (paragraph->myPoolSize == 0) {
        delete paragraph;
    } else {
        paragraph->~KXTextParagraph();
    }
}

bool KXTextModel::isRightToLeft() const {
    return isRightToLeftLanguage(myLanguage);
}

// A text of empty lines (a million line feeds) would cost a paragraph
// object for each: a finished paragraph holding nothing but kind changes
// becomes the one earlier paragraph just like it, and costs its place in
// the list and its few records. Only a few such forms are kept: text has
// a few kinds of empty line, not many.
void KXTextModel::shareLastParagraph() {
    if (myParagraphs.empty()) {
        return;
    }
    KXTextParagraph *last = myParagraphs.back();
    if (last->myShared || last->entryCount() != myLastParagraphControls ||
        last->entryCount() > MaxSharedRecords || kind() == TREE_MODEL) {
        return;
    }
    char records[2 * MaxSharedRecords];
    std::size_t size = 0;
    KXTextParagraphIterator it(*last);
    for (; !it.atEnd(); it.next()) {
        if (it.code() != KXTextParagraphEntry::CONTROL_ENTRY) {
            return;
        }
        std::memcpy(records + size, it.current(), 2);
        size += 2;
    }
    const int lastKind = last->kind();
    for (const SharedParagraph &shared : mySharedParagraphs) {
        if (shared.kind == lastKind && shared.records.size() == size &&
            std::memcmp(shared.records.data(), records, size) == 0) {
            const std::size_t poolSize = last->myPoolSize;
            destroyParagraph(last);
            if (poolSize != 0) {
                myParagraphPool.release(last, poolSize);
            }
            myParagraphs.back() = shared.paragraph;
            return;
        }
    }
    if (mySharedParagraphs.size() < 16) {
        last->myShared = true;
        mySharedParagraphs.push_back({lastKind, std::string(records, size), last});
    }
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
