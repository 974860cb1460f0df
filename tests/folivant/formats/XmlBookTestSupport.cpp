/*
 * Turns a loaded book model into plain strings that tests can compare, and builds small zip
 * archives in memory. xmlBookSummary() gathers the parts: paragraphs are described entry by entry,
 * and the contents tree is walked from its root. The zip writer is separate from this and relies
 * on two helpers that put numbers low byte first.
 */
#include "XmlBookTestSupport.h"

#include <cstdint>
#include <zlib.h>

#include "BookModel.h"
#include "ContentsModel.h"
#include "ImageEntry.h"
#include "KXTextControlEntry.h"
#include "KXTextEntry.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextStyleEntry.h"
#include "KXTextTreeParagraph.h"

std::string xmlBookDescribe(const KXTextParagraph &paragraph) {
    std::string out = std::to_string(paragraph.kind()) + ":";
    // A paragraph without entries ends here, before an iterator is made; one of kind 5 gives just
    // "5:".
    if (paragraph.entryCount() == 0) {
        return out;
    }
    for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
        KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
        if (auto *text = dynamic_cast<KXTextEntry *>(entry.get())) {
            // Copied by length, so the text needs no closing zero byte.
            out.append(text->data(), text->byteLength());
        } else if (auto *link = dynamic_cast<KXTextHyperlinkControlEntry *>(entry.get())) {
            out += "[" + std::to_string(link->kind()) + ">" + link->label() + "]";
        } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry.get())) {
            out += "[" + std::to_string(control->kind()) + (control->isStart() ? "+]" : "-]");
        } else if (auto *image = dynamic_cast<ImageEntry *>(entry.get())) {
            out += "<" + image->id() + ">";
        } else if (auto *style = dynamic_cast<KXTextStyleEntry *>(entry.get())) {
            out += "{" + std::to_string(style->mask()) + "}";
        }
    }
    return out;
}

std::vector<std::string> xmlBookDescribeAll(const KXTextModel &model) {
    std::vector<std::string> out;
    for (int i = 0; i < model.paragraphCount(); ++i) {
        out.push_back(xmlBookDescribe(*model.paragraph(i)));
    }
    return out;
}

// Writes each child before its own children, which gives the order of a printed table of contents.
// The node passed in gets no line itself, so the root never shows. A top entry reads "Plain -> 6",
// and one a level deeper starts with two blanks.
static void xmlBookContentsWalk(const ContentsModel &contents, const KXTextTreeParagraph &node,
                                int depth, std::vector<std::string> &out) {
    for (const KXTextTreeParagraph *child : node.children()) {
        std::string text;
        if (child->entryCount() != 0) {
            for (KXTextParagraphIterator it(*child); !it.atEnd(); it.next()) {
                KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
                // Only text counts for the title; controls and other entries are passed over.
                if (auto *piece = dynamic_cast<KXTextEntry *>(entry.get())) {
                    text.append(piece->data(), piece->byteLength());
                }
            }
        }
        out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + text + " -> " +
                      std::to_string(contents.reference(child)));
        xmlBookContentsWalk(contents, *child, depth + 1, out);
    }
}

std::vector<std::string> xmlBookContents(const BookModel &model) {
    std::vector<std::string> out;
    // The cast is not checked at run time: it relies on the model's contents being a
    // ContentsModel.
    const auto &contents = static_cast<const ContentsModel &>(*model.contentsModel());
    xmlBookContentsWalk(contents, *contents.root(), 0, out);
    return out;
}

XmlBookSummary xmlBookSummary(const BookModel &model) {
    XmlBookSummary summary;
    summary.main = xmlBookDescribeAll(*model.bookTextModel());
    summary.contents = xmlBookContents(model);
    // A footnote "n1" with one paragraph "0:text" becomes "n1=0:text|", and one without paragraphs
    // just "n1=". Notes and images keep the order in which their maps are walked.
    for (const auto &footnote : model.footnoteMap()) {
        std::string line = footnote.first + "=";
        for (const std::string &paragraph : xmlBookDescribeAll(*footnote.second)) {
            line += paragraph + "|";
        }
        summary.footnotes.push_back(line);
    }
    for (const auto &image : model.imageMap()) {
        summary.images.push_back(image.first);
    }
    return summary;
}

// Writes the low 16 bits, low byte first, and drops anything above them.
static void xmlBookPut16(std::string &out, std::uint32_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

// Low half first, so 0x04034b50 becomes the bytes 50 4B 03 04, the "PK" mark of a zip member.
static void xmlBookPut32(std::string &out, std::uint32_t value) {
    xmlBookPut16(out, value & 0xffff);
    xmlBookPut16(out, value >> 16);
}

// Local headers and data go straight to the output while the central directory grows beside it, to
// be added after the last member. Sizes and offsets are cut to 32 bits and the member count to 16,
// so this suits small archives only.
std::string xmlBookStoredZip(const std::vector<std::pair<std::string, std::string>> &members) {
    std::string out;
    std::string directory;
    for (const auto &member : members) {
        const std::uint32_t crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef *>(member.second.data()),
                  static_cast<uInt>(member.second.size())));
        // Taken before the header is written, since the directory must point at the header's first
        // byte. A first member "a" with 3 bytes of data takes 30 + 1 + 3 bytes, so the second
        // starts at 34.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t size = static_cast<std::uint32_t>(member.second.size());
        const std::uint32_t nameLength = static_cast<std::uint32_t>(member.first.size());
        xmlBookPut32(out, 0x04034b50);
        xmlBookPut16(out, 10);
        xmlBookPut16(out, 0);
        // Method 0 means stored, which is why the packed and unpacked sizes below are the same
        // number.
        xmlBookPut16(out, 0);
        // Time and date stay zero, so the same members always give the same bytes.
        xmlBookPut32(out, 0);
        xmlBookPut32(out, crc);
        xmlBookPut32(out, size);
        xmlBookPut32(out, size);
        xmlBookPut16(out, nameLength);
        xmlBookPut16(out, 0);
        out += member.first + member.second;

        xmlBookPut32(directory, 0x02014b50);
        xmlBookPut16(directory, 20);
        xmlBookPut16(directory, 10);
        xmlBookPut16(directory, 0);
        xmlBookPut16(directory, 0);
        xmlBookPut32(directory, 0);
        xmlBookPut32(directory, crc);
        xmlBookPut32(directory, size);
        xmlBookPut32(directory, size);
        xmlBookPut16(directory, nameLength);
        xmlBookPut32(directory, 0); // extra and comment lengths
        xmlBookPut32(directory, 0); // disk, internal attributes
        xmlBookPut32(directory, 0); // external attributes
        xmlBookPut32(directory, offset);
        directory += member.first;
    }
    // Must be read before the directory is appended, as the end record gives the place where the
    // directory starts.
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    xmlBookPut32(out, 0x06054b50);
    // Two 16-bit disk numbers, both 0 for an archive in one piece; the member count then follows
    // twice, for this disk and in total.
    xmlBookPut32(out, 0);
    xmlBookPut16(out, static_cast<std::uint32_t>(members.size()));
    xmlBookPut16(out, static_cast<std::uint32_t>(members.size()));
    xmlBookPut32(out, static_cast<std::uint32_t>(directory.size()));
    xmlBookPut32(out, directoryOffset);
    // The length of the archive comment; with none, the end record closes the file.
    xmlBookPut16(out, 0);
    return out;
}
