/*
 * Recognises eReader books by their file type, reads title and author from a metadata record, and
 * fills a book model from the text. Metadata comes straight from the raw file through the database
 * header, without decompression. Reading the document needs an EReaderStream and takes the main
 * text first, then the images, then the footnotes, because the stream is switched away from the
 * text for good. Images are registered by their place in the file, not loaded here.
 */
#include "EReaderPlugin.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "BookReader.h"
#include "Cp1252Characters.h"
#include "EReaderStream.h"
#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXFileImage.h"
#include "KXInputStream.h"
#include "KXUnicodeUtil.h"
#include "PdbHeader.h"
#include "PdbIntegerReaders.h"
#include "PmlBookReader.h"

namespace {

const char EReaderType[] = "PNRdPPrs";
constexpr std::size_t MaxMetadataSize = 65535;

// The metadata record named at this offset of record 0, or 0.
std::uint16_t metadataIndexAt(KXInputStream &stream, const PdbHeader &header, std::uint32_t zeroEnd,
                              std::uint32_t offset) {
    const std::uint32_t zeroStart = header.recordOffsets[0];
    // The order is tested first because the unsigned difference would wrap. The value's two bytes
    // must both lie in record 0, so offset 46 needs a record of at least 48 bytes.
    if (zeroEnd < zeroStart || zeroEnd - zeroStart < offset + 2) {
        return 0;
    }
    stream.seek(static_cast<int>(zeroStart + offset), true);
    std::uint16_t index = 0;
    readUInt16BE(stream, index);
    // 0 can stand for "none" because record 0 is the header record itself. A result other than 0
    // is a valid index into recordOffsets.
    return index < header.recordOffsets.size() ? index : 0;
}

// Metadata texts are Windows-1252 unless they are already UTF-8.
std::string metadataText(const std::string &bytes) {
    // UTF-8 has to be tested first: every byte string can be converted from Windows-1252, so that
    // conversion could not tell the two apart.
    return isValidUtf8(bytes) ? bytes : Cp1252Characters::toUtf8(bytes);
}

} // namespace

EReaderPlugin::~EReaderPlugin() = default;

bool EReaderPlugin::hasEmbeddedMetaInfo() const {
    return true;
}

bool EReaderPlugin::acceptsFile(const KXFile &file) const {
    return fileType(file) == EReaderType;
}

const std::string &EReaderPlugin::iconName() const {
    static const std::string *const icon = new std::string("unknown");
    return *icon;
}

const std::string &EReaderPlugin::tryOpen(const std::string &path) const {
    EReaderStream stream{KXFile(path)};
    stream.open();
    // The messages live in the resources, so they outlast the stream.
    return stream.error();
}

KXSharedPtr<KXInputStream> EReaderPlugin::createStream(const KXFile &file) const {
    return KXSharedPtr<KXInputStream>(new EReaderStream(file));
}

bool EReaderPlugin::readMetadata(BookRecord &book) {
    KXSharedPtr<KXInputStream> stream =
        KXFile(KXBookModelHooks::filePathOf(&book)).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return false;
    }
    PdbHeader header;
    // An empty record list must stop here, since metadataIndexAt reads the first offset unchecked.
    if (!header.read(stream) || header.recordOffsets.empty()) {
        stream->close();
        return false;
    }
    const std::size_t count = header.recordOffsets.size();
    const std::uint32_t fileEnd = static_cast<std::uint32_t>(stream->openedSize());
    auto recordEnd = [&](std::size_t index) {
        // The last record has no successor and runs to the end of the file.
        return index + 1 < count ? header.recordOffsets[index + 1] : fileEnd;
    };
    // Books whose record 0 leaves the place at 46 empty name their metadata
    // at 44, behind the images.
    std::uint16_t metadata = metadataIndexAt(*stream, header, recordEnd(0), 46);
    if (metadata == 0) {
        metadata = metadataIndexAt(*stream, header, recordEnd(0), 44);
    }
    if (metadata == 0) {
        stream->close();
        return false;
    }
    const std::uint32_t start = header.recordOffsets[metadata];
    const std::uint32_t end = recordEnd(metadata);
    // Also keeps the unsigned length below from wrapping when the offsets are out of order.
    if (end <= start) {
        stream->close();
        return false;
    }
    std::string bytes(std::min<std::size_t>(end - start, MaxMetadataSize), '\0');
    stream->seek(static_cast<int>(start), true);
    // A short read cuts the buffer, so its zero filling is not taken for text.
    bytes.resize(stream->read(&bytes[0], bytes.size()));
    stream->close();

    std::vector<std::string> texts;
    std::size_t position = 0;
    // Splits at zero bytes into at most five texts: "Title\0Author\0" gives "Title", "Author" and
    // an empty rest. The position is at most the size, so substr cannot throw.
    while (texts.size() < 5) {
        const std::size_t nul = bytes.find('\0', position);
        texts.push_back(bytes.substr(position, nul == std::string::npos ? nul : nul - position));
        if (nul == std::string::npos) {
            break;
        }
        position = nul + 1;
    }
    // Fills up missing texts with empty ones, so that the indexing below holds even for a record
    // with a single text.
    texts.resize(5);
    if (!texts[0].empty()) {
        FormatBookHooks::storeTitle(book, metadataText(texts[0]));
    }
    if (!texts[1].empty()) {
        FormatBookHooks::storeAuthor(book, metadataText(texts[1]), std::string());
    }
    return true;
}

bool EReaderPlugin::readDescription(BookRecord &book) const {
    // A book without a usable metadata record fails here, before the base class looks at the text.
    if (!readMetadata(book)) {
        return false;
    }
    return SimplePdbPlugin::readDescription(book);
}

void EReaderPlugin::readDocumentInternal(const std::string &fileName, BookModel &model,
                                         const PlainTextFormatOptions &format,
                                         const std::string &encoding,
                                         KXSharedPtr<KXInputStream> stream) const {
    // The image and footnote lists exist only on this stream type; with any other stream the model
    // is left untouched.
    EReaderStream *ereader = dynamic_cast<EReaderStream *>(stream.get());
    if (ereader == nullptr || !ereader->open()) {
        return;
    }
    BookReader bookReader(model);
    PmlBookReader reader(bookReader, format, encoding);
    bookReader.useMainTextModel();
    reader.readDocument(*ereader);

    for (const auto &image : ereader->images()) {
        const EReaderImageInfo &info = image.second;
        if (info.size == 0) {
            continue;
        }
        bookReader.addImage(image.first, KXSharedPtr<KXImage>(new KXFileImage(
                                             info.type, fileName, info.offset, info.size)));
    }

    // The stream reads records forwards only, so the footnotes go in the
    // order of their records: in id order "footnote10" would come before
    // "footnote2" and leave it unreadable.
    std::vector<std::pair<std::uint16_t, std::string>> footnotes;
    for (const auto &footnote : ereader->footnotes()) {
        footnotes.emplace_back(footnote.second, footnote.first);
    }
    // Pairs compare by record number first, and by id only when the numbers are equal.
    std::sort(footnotes.begin(), footnotes.end());
    for (const auto &footnote : footnotes) {
        // A successful switch discards buffered bytes, so the reader gets this footnote's record
        // alone.
        if (ereader->switchStreamDestination(EReaderStream::FOOTNOTE, footnote.second)) {
            bookReader.useFootnoteModel(footnote.second);
            bookReader.addLinkTarget(footnote.second);
            reader.readDocument(*ereader);
        }
    }
    ereader->close();
}
