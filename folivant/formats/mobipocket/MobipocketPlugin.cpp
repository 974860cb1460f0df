/*
 * Reads the description, cover and text of files whose type is BOOKMOBI. Record 0 is parsed into
 * MobipocketRecordZero, and mobipocketWalkExth() hands its tagged records to a callback, which
 * picks authors and subjects for the description or the cover index for the picture. Files without
 * the MOBI mark get their description from SimplePdbPlugin alone. The text goes through
 * MobipocketHtmlBookReader, which gets the cover as a picture id.
 */
#include "MobipocketPlugin.h"

#include <cstdint>

#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"
#include "KXEncodingCollection.h"
#include "KXEncodingConverterInfo.h"
#include "KXFile.h"
#include "KXFileImage.h"
#include "KXInputStream.h"
#include "KXStringUtil.h"
#include "MobipocketHtmlBookReader.h"
#include "PalmDocStream.h"
#include "PdbHeader.h"
#include "PdbIntegerReaders.h"
#include "ReadingPassState.h"

namespace {

// Record 0 of a Mobipocket book as far as the plug-in reads it. Every
// length and count is bounded by the record, so a damaged header never
// sends a reader past it.
struct MobipocketRecordZero {
    // Byte offset of the record in the file; nameOffset and the EXTH block are counted from it.
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    bool isMobi = false;
    std::uint32_t headerLength = 0;
    std::uint32_t codePage = 0;
    std::uint32_t nameOffset = 0;
    std::uint32_t nameLength = 0;
    std::uint32_t locale = 0;
    // Bit 0x40 tells that an EXTH block follows the header.
    std::uint32_t exthFlags = 0;
};

std::string mobipocketReadBytes(KXInputStream &stream, std::size_t n) {
    std::string bytes(n, '\0');
    const std::size_t got = stream.read(&bytes[0], n);
    // A short read gives a shorter string, so a mark cut off by the end of the file compares
    // unequal.
    bytes.resize(got);
    return bytes;
}

bool mobipocketReadRecordZero(KXInputStream &stream, const PdbHeader &header,
                              MobipocketRecordZero &zero) {
    if (header.recordOffsets.empty()) {
        return false;
    }
    zero.start = header.recordOffsets[0];
    // A record ends where the next one starts, and a sole record at the end of the file.
    const std::uint32_t end = header.recordOffsets.size() > 1
                                  ? header.recordOffsets[1]
                                  : static_cast<std::uint32_t>(stream.openedSize());
    zero.size = end > zero.start ? end - zero.start : 0;
    // The last field read is 4 bytes at 128, hence 132. A smaller record is no failure: isMobi
    // stays false and the caller takes the plain route.
    if (zero.size < 132) {
        return true;
    }
    stream.seek(static_cast<int>(zero.start + 16), true);
    zero.isMobi = mobipocketReadBytes(stream, 4) == "MOBI";
    if (!zero.isMobi) {
        return true;
    }
    readUInt32BE(stream, zero.headerLength);
    stream.seek(static_cast<int>(zero.start + 28), true);
    readUInt32BE(stream, zero.codePage);
    stream.seek(static_cast<int>(zero.start + 84), true);
    readUInt32BE(stream, zero.nameOffset);
    readUInt32BE(stream, zero.nameLength);
    readUInt32BE(stream, zero.locale);
    stream.seek(static_cast<int>(zero.start + 128), true);
    readUInt32BE(stream, zero.exthFlags);
    return true;
}

// Calls take(type, data) for every EXTH record that lies whole inside
// record 0; a record that would reach past it ends the walk.
template <class Take>
void mobipocketWalkExth(KXInputStream &stream, const MobipocketRecordZero &zero, Take take) {
    // The length is held against the record before 16 is added, as a sum like 16 + 0xFFFFFFF8
    // would wrap round to 8.
    if ((zero.exthFlags & 0x40) == 0 || zero.headerLength > zero.size) {
        return;
    }
    std::uint32_t at = 16 + zero.headerLength;
    if (at > zero.size || zero.size - at < 12) {
        return;
    }
    stream.seek(static_cast<int>(zero.start + at), true);
    if (mobipocketReadBytes(stream, 4) != "EXTH") {
        return;
    }
    std::uint32_t blockLength = 0;
    std::uint32_t count = 0;
    readUInt32BE(stream, blockLength);
    readUInt32BE(stream, count);
    at += 12;
    // at stays within zero.size, so the subtraction cannot wrap. The walk stops when no record
    // head fits, whatever count says.
    for (std::uint32_t i = 0; i < count && zero.size - at >= 8; ++i) {
        std::uint32_t type = 0;
        std::uint32_t length = 0;
        readUInt32BE(stream, type);
        readUInt32BE(stream, length);
        // The length includes its own 8-byte head: 12 means 4 bytes of data, and less than 8 would
        // wrap in the subtraction below.
        if (length < 8 || length > zero.size - at) {
            return;
        }
        take(type, mobipocketReadBytes(stream, length - 8));
        at += length;
    }
}

// Takes the bytes as big-endian: 00 00 01 02 gives 258.
std::uint32_t mobipocketUInt32(const std::string &data) {
    std::uint32_t value = 0;
    for (unsigned char c : data) {
        value = (value << 8) | c;
    }
    return value;
}

} // namespace

MobipocketPlugin::~MobipocketPlugin() = default;

bool MobipocketPlugin::acceptsFile(const KXFile &file) const {
    return fileType(file) == "BOOKMOBI";
}

const std::string &MobipocketPlugin::iconName() const {
    // Not deleted, so the reference handed out stays valid while statics are destroyed at exit.
    static const std::string *const icon = new std::string("mobipocket");
    return *icon;
}

bool MobipocketPlugin::readDescription(BookRecord &book) const {
    KXSharedPtr<KXInputStream> stream =
        KXFile(KXBookModelHooks::filePathOf(&book)).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return false;
    }
    PdbHeader header;
    MobipocketRecordZero zero;
    if (!header.read(stream) || !mobipocketReadRecordZero(*stream, header, zero)) {
        stream->close();
        return false;
    }
    if (!zero.isMobi) {
        stream->close();
        return SimplePdbPlugin::readDescription(book);
    }
    if (ShelfInfoMode == 0) {
        // An encoding the book has already is kept, and a code page the collection does not know
        // stores none.
        if (FormatBookHooks::encodingOf(&book).empty()) {
            KXSharedPtr<KXEncodingConverterInfo> info =
                KXEncodingCollection::Instance().infoByCode(static_cast<int>(zero.codePage));
            if (!info.isNull()) {
                FormatBookHooks::storeEncoding(book, info->name());
            }
        }
        // The low byte is the language and the next one its variant: 0x0409 is passed as 9 and 4.
        FormatBookHooks::storeLanguage(
            book, languageByWindowsLanguageId(zero.locale & 0xFF, (zero.locale >> 8) & 0xFF));
    }
    mobipocketWalkExth(*stream, zero, [&book](std::uint32_t type, const std::string &data) {
        if (type == 105) {
            FormatBookHooks::storeTag(book, data);
            return;
        }
        if (type != 100) {
            return;
        }
        std::string author;
        // "Last, First" is turned into "First Last"; a name without a comma is just trimmed.
        const std::size_t comma = data.find(',');
        if (comma != std::string::npos) {
            std::string last = data.substr(0, comma);
            std::string first = data.substr(comma + 1);
            stripWhiteSpace(last);
            stripWhiteSpace(first);
            author = first + " " + last;
        } else {
            author = data;
            stripWhiteSpace(author);
        }
        FormatBookHooks::storeAuthor(book, author, std::string());
    });
    std::string title;
    if (zero.nameOffset < zero.size) {
        // The name is cut to what the record holds: in a record of 1000 bytes, a name of 300 at
        // offset 900 gives 100 bytes.
        const std::uint32_t length = std::min(zero.nameLength, zero.size - zero.nameOffset);
        stream->seek(static_cast<int>(zero.start + zero.nameOffset), true);
        title = mobipocketReadBytes(*stream, length);
    }
    stream->close();
    // Asked for after the header's encoding may have been stored above, since the title's bytes
    // are converted from it. Without a converter the title is stored as read.
    const std::string encoding = FormatBookHooks::encodingOf(&book);
    KXSharedPtr<KXEncodingConverterInfo> info = KXEncodingCollection::Instance().info(encoding);
    KXSharedPtr<KXEncodingConverter> converter =
        info.isNull() ? KXSharedPtr<KXEncodingConverter>() : info->createConverter();
    if (!converter.isNull()) {
        std::string converted;
        converter->convertString(converted, title);
        converter->flush(converted);
        title = converted;
    }
    FormatBookHooks::storeTitle(book, title);
    return SimplePdbPlugin::readDescription(book);
}

namespace {

// The cover's index among the book's pictures, as its header names it (the
// thumbnail's when no cover is named); 0xFFFFFFFF when it names none.
std::uint32_t mobipocketCoverIndex(const std::string &path) {
    KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return 0xFFFFFFFF;
    }
    PdbHeader header;
    MobipocketRecordZero zero;
    std::uint32_t cover = 0xFFFFFFFF;
    std::uint32_t thumbnail = 0xFFFFFFFF;
    if (header.read(stream) && mobipocketReadRecordZero(*stream, header, zero) && zero.isMobi) {
        mobipocketWalkExth(*stream, zero, [&](std::uint32_t type, const std::string &data) {
            // Data of another size is not read as an index, so the value found before, if any,
            // stands.
            if (data.size() == 4 && type == 201) {
                cover = mobipocketUInt32(data);
            } else if (data.size() == 4 && type == 202) {
                thumbnail = mobipocketUInt32(data);
            }
        });
    }
    stream->close();
    if (cover == 0xFFFFFFFF) {
        cover = thumbnail;
    }
    // A larger index is past what a database can number and counts as no cover; this also keeps
    // the casts to int in the callers in range.
    return cover > 0xFFFF ? 0xFFFFFFFF : cover;
}

} // namespace

KXSharedPtr<KXImage> MobipocketPlugin::coverImage(const BookRecord &book) const {
    const std::string path = KXBookModelHooks::filePathOf(&book);
    const std::uint32_t cover = mobipocketCoverIndex(path);
    if (cover == 0xFFFFFFFF) {
        return KXSharedPtr<KXImage>();
    }
    PalmDocStream palmDoc{KXFile(path)};
    if (!palmDoc.open()) {
        return KXSharedPtr<KXImage>();
    }
    const int first = palmDoc.firstImageRecordIndex(path);
    std::pair<int, int> location{-1, -1};
    if (first >= 0) {
        // The cover index counts from 0, so it is added to the first picture record as it is.
        location = palmDoc.imageLocation(palmDoc.pdbHeader(), first + static_cast<int>(cover));
    }
    palmDoc.close();
    if (location.first <= 0 || location.second <= 0) {
        return KXSharedPtr<KXImage>();
    }
    return KXSharedPtr<KXImage>(new KXFileImage("image/auto", path,
                                                static_cast<std::uint32_t>(location.first),
                                                static_cast<std::uint32_t>(location.second)));
}

void MobipocketPlugin::readDocumentInternal(const std::string &fileName, BookModel &model,
                                            const PlainTextFormatOptions &format,
                                            const std::string &encoding,
                                            KXSharedPtr<KXInputStream> stream) const {
    // The reader needs the record access of PalmDocStream; with another kind of stream the model
    // is left untouched.
    auto *palmDoc = dynamic_cast<PalmDocStream *>(stream.get());
    if (palmDoc == nullptr) {
        return;
    }
    MobipocketHtmlBookReader reader(fileName, model, format, encoding);
    const std::uint32_t cover = mobipocketCoverIndex(fileName);
    if (cover != 0xFFFFFFFF) {
        // Picture ids count from 1 while the header's index counts from 0: index 0 is picture 1.
        // It must be set before readBook(), which makes the cover page at its start.
        reader.setCoverImage(static_cast<int>(cover) + 1);
    }
    reader.readBook(*palmDoc);
}
