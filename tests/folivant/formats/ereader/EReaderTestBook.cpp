/*
 * Turns a Book into the bytes of a Palm database, and a parsed KXTextModel into plain text that
 * tests can compare. Book::zero computes the record numbers from the counts of texts, images and
 * footnotes, and Book::bytes writes the records in that same order, so the two have to change
 * together. A caller may pass its own ZeroRecord, which alters record 0 alone.
 */
#include "EReaderTestBook.h"

#include "../pdb/PalmTestDatabase.h"
#include "ImageEntry.h"
#include "KXTextControlEntry.h"
#include "KXTextEntry.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextStyleEntry.h"

using namespace palmtest;

namespace ereadertest {

std::string ZeroRecord::bytes() const {
    // The last field ends at byte 54, so the buffer is at least that long while the fields are
    // written; the resize below then cuts it to a smaller size such as 53.
    std::string out(size < 54 ? 54 : size, '\0');
    setUInt16BE(out, 0, compression);
    setUInt16BE(out, 12, firstNonText);
    setUInt16BE(out, 28, footnoteCount);
    setUInt16BE(out, 40, firstImage);
    setUInt16BE(out, 44, imagesEnd);
    setUInt16BE(out, 46, metadata);
    setUInt16BE(out, 48, firstFootnote);
    setUInt16BE(out, 52, dataEnd);
    out.resize(size);
    return out;
}

std::string storedZlib(const std::string &data) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    // Runs once even for empty data, because a deflate stream needs a final block: 2 header bytes,
    // 5 for the block head and 4 for the checksum make 11.
    do {
        // A stored block gives its length in 16 bits, so 70000 bytes become blocks of 65535 and
        // 4465, and only the second has the final flag.
        const std::size_t n = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + n == data.size();
        out.push_back(last ? '\x01' : '\x00');
        out.push_back(static_cast<char>(n & 0xFF));
        out.push_back(static_cast<char>(n >> 8));
        // The length again with its bits inverted, low byte first; a decoder rejects the block
        // when the two do not match.
        out.push_back(static_cast<char>(~n & 0xFF));
        out.push_back(static_cast<char>(~n >> 8 & 0xFF));
        out.append(data, at, n);
        at += n;
    } while (at < data.size());
    // Adler-32 of the uncompressed data: for "a" (97) both sums are 98, stored as 00 62 00 62.
    // Taking unsigned char keeps bytes from 0x80 up from being added as negative numbers.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putUInt32BE(out, b << 16 | a);
    return out;
}

std::string imageRecord(const std::string &type, const std::string &name,
                        const std::string &picture) {
    std::string out = type + " " + name;
    // Pads or cuts the head to 62 bytes, so with the type PNG a name can have 57 characters and
    // still keep its closing NUL.
    out.resize(62, '\0');
    return out + picture;
}

std::string tinyPng() {
    // A 1 x 1 grey picture; the chunk checksums are left 0.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const std::string chunks[][2] = {
        {"IHDR", std::string("\0\0\0\1\0\0\0\1\x08\0\0\0\0", 13)},
        {"IDAT", std::string("\x78\x01\x01\x02\x00\xfd\xff\x00\x80\x00\x82\x00\x81", 13)},
        {"IEND", ""},
    };
    for (const auto &chunk : chunks) {
        // The length counts the data alone, not the type or the checksum: 13 for IHDR and IDAT, 0
        // for IEND.
        putUInt32BE(png, static_cast<std::uint32_t>(chunk[1].size()));
        png += chunk[0] + chunk[1];
        putUInt32BE(png, 0);
    }
    return png;
}

// Two texts, one image and one footnote give firstNonText and firstImage 3, imagesEnd and
// firstFootnote 4, the footnote itself 5, and metadata and dataEnd 6.
ZeroRecord Book::zero() const {
    ZeroRecord zero;
    zero.compression = compression;
    const std::uint16_t textCount = static_cast<std::uint16_t>(texts.size());
    zero.firstNonText = static_cast<std::uint16_t>(1 + textCount);
    zero.firstImage = zero.firstNonText;
    zero.imagesEnd = static_cast<std::uint16_t>(zero.firstImage + images.size());
    // Names without texts still take up an id record, though footnoteCount is then 0. The same
    // test in bytes decides whether that record is written.
    const bool withFootnotes = !footnoteTexts.empty() || !footnoteIds.empty();
    zero.footnoteCount = static_cast<std::uint16_t>(footnoteTexts.size());
    zero.firstFootnote = zero.imagesEnd;
    zero.metadata =
        static_cast<std::uint16_t>(zero.imagesEnd + (withFootnotes ? 1 : 0) + footnoteTexts.size());
    zero.dataEnd = zero.metadata;
    return zero;
}

std::string Book::record(const std::string &text) const {
    return compression == 2 ? compressPalmDoc(text) : storedZlib(text);
}

std::string Book::bytes() const {
    return bytes(zero());
}

std::string Book::bytes(const ZeroRecord &zero) const {
    std::vector<std::string> records{zero.bytes()};
    for (const std::string &text : texts) {
        records.push_back(record(text));
    }
    for (const auto &image : images) {
        records.push_back(imageRecord("PNG", image.first, image.second));
    }
    if (!footnoteTexts.empty() || !footnoteIds.empty()) {
        records.push_back(footnoteIds);
        for (const std::string &text : footnoteTexts) {
            records.push_back(record(text));
        }
    }
    records.push_back(metadata);
    return database("PNRdPPrs", records);
}

std::string describe(const KXTextModel &model) {
    std::string out;
    for (int i = 0; i < model.paragraphCount(); ++i) {
        const KXTextParagraph &paragraph = *model.paragraph(i);
        out += std::to_string(paragraph.kind()) + ":";
        if (paragraph.entryCount() != 0) {
            for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
                // Holds the entry while the raw pointers from the casts below are in use.
                KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
                if (auto *text = dynamic_cast<KXTextEntry *>(entry.get())) {
                    out.append(text->data(), text->byteLength());
                } else if (auto *link = dynamic_cast<KXTextHyperlinkControlEntry *>(entry.get())) {
                    // Tried before the plain control cast, so that a link shows its label even if
                    // it also counts as a control.
                    out += "<" + std::to_string(link->kind()) + ":" + link->label() + ">";
                } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry.get())) {
                    out += std::string(control->isStart() ? "<" : "</") +
                           std::to_string(control->kind()) + ">";
                } else if (auto *image = dynamic_cast<ImageEntry *>(entry.get())) {
                    out += "[image:" + image->id() + "]";
                } else if (auto *style = dynamic_cast<KXTextStyleEntry *>(entry.get())) {
                    out += "{";
                    // The parts follow each other without a separator, and a style that supports
                    // none of them comes out as {}.
                    if (style->isFeatureSupported(KXTextStyleEntry::ALIGNMENT_TYPE)) {
                        out += "align=" + std::to_string(style->alignmentType());
                    }
                    if (style->isFeatureSupported(KXTextStyleEntry::FONT_SIZE_MAGNIFICATION)) {
                        out += "size=" + std::to_string(style->fontSizeMagnification());
                    }
                    if (style->lengthSupported(KXTextStyleEntry::LENGTH_LEFT_INDENT)) {
                        out += "indent=" +
                               std::to_string(
                                   style->lengthSize(KXTextStyleEntry::LENGTH_LEFT_INDENT)) +
                               "%";
                    }
                    out += "}";
                }
            }
        }
        out += "\n";
    }
    return out;
}

} // namespace ereadertest
