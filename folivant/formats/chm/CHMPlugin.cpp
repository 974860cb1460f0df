#include "CHMPlugin.h"

#include "BookModel.h"
#include "BookReader.h"
#include "CHMCharsetReader.h"
#include "CHMDirectory.h"
#include "CHMFileImage.h"
#include "CHMHyperlinkMatcher.h"
#include "CHMReferenceQueue.h"
#include "CHMTextStream.h"
#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "HHCReader.h"
#include "HtmlSectionReader.h"
#include "KXBookModelHooks.h"
#include "KXEncodingCollection.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXStringUtil.h"
#include "PlainTextFormatOptions.h"
#include "ReadingPassState.h"

namespace {

KXSharedPtr<KXInputStream> chmPluginOpen(const std::string &path) {
    KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    if (!stream.isNull() && !stream->open()) {
        stream.reset();
    }
    return stream;
}

void chmPluginAddImagePage(BookModel &model, const KXSharedPtr<CHMDirectory> &directory,
                           const std::string &name) {
    BookReader reader(model);
    reader.useMainTextModel();
    reader.addLinkTarget(name);
    reader.pushTextKind(0);
    reader.openParagraph(0);
    reader.appendImageRef(name, 0);
    reader.addImage(name, KXSharedPtr<KXImage>(new CHMFileImage(directory, name)));
    reader.closeParagraph();
    reader.insertEndOfTextParagraph();
}

// The character set the book's start page, its second page or its contents
// declare, the first that declares one the device knows; empty otherwise.
std::string chmPluginDeclaredCharset(const CHMDirectory &directory,
                                     const KXSharedPtr<KXInputStream> &stream,
                                     const CHMStartFiles &startFiles) {
    for (const std::string *name :
         {&startFiles.startPage, &startFiles.secondPage, &startFiles.contentsFile}) {
        if (name->empty()) {
            continue;
        }
        KXSharedPtr<KXInputStream> page = directory.openMember(stream, *name);
        if (page.isNull()) {
            continue;
        }
        CHMCharsetReader reader;
        reader.readDocument(*page);
        if (!reader.charset().empty() &&
            !KXEncodingCollection::Instance().info(reader.charset()).isNull()) {
            return reader.charset();
        }
    }
    return std::string();
}

} // namespace

CHMPlugin::~CHMPlugin() = default;

bool CHMPlugin::hasEmbeddedMetaInfo() const {
    return false;
}

bool CHMPlugin::acceptsFile(const KXFile &file) const {
    return file.extension() == "chm";
}

const std::string &CHMPlugin::iconName() const {
    static const std::string *const icon = new std::string("html");
    return *icon;
}

bool CHMPlugin::readDescription(BookRecord &book) const {
    const std::string path = KXBookModelHooks::filePathOf(&book);
    KXSharedPtr<KXInputStream> stream = chmPluginOpen(path);
    if (stream.isNull()) {
        return false;
    }
    CHMDirectory directory(path);
    if (!directory.read(*stream)) {
        return false;
    }
    const CHMStartFiles startFiles = directory.findStartFiles(stream);
    if (startFiles.isEmpty()) {
        return false;
    }
    if (ShelfInfoMode != 0) {
        return true;
    }
    // Statistics of a few short pages easily take a Cyrillic text for a
    // Western one; what the pages declare is surer. An encoding the reader
    // chose stays. The declaration is looked for first: the detection text
    // starts with the contents file it also reads, whose block the decoder
    // then still holds.
    const bool chosen = !FormatBookHooks::encodingOf(&book).empty();
    const std::string declared =
        chosen ? std::string() : chmPluginDeclaredCharset(directory, stream, startFiles);
    CHMTextStream text(directory, stream, DetectionSampleSize);
    detectEncodingAndLanguage(book, text);
    if (!declared.empty()) {
        FormatBookHooks::storeEncoding(book, declared);
    }
    return !FormatBookHooks::encodingOf(&book).empty();
}

bool CHMPlugin::readModel(BookModel &model) const {
    // A steady clock: a change of the time of day or midnight during the
    // load neither stops it early nor lets it run on.
    const long long start = readingPassSeconds();
    model.setLinkMatcher(KXSharedPtr<BookModel::HyperlinkMatcher>(new CHMHyperlinkMatcher()));
    const std::string path = FormatModelSource::pathOf(model);
    const std::string encoding = FormatModelSource::encodingOf(model);
    KXSharedPtr<KXInputStream> stream = chmPluginOpen(path);
    if (stream.isNull()) {
        return false;
    }
    KXSharedPtr<CHMDirectory> directory(new CHMDirectory(path));
    if (!directory->read(*stream)) {
        return false;
    }
    const CHMStartFiles startFiles = directory->findStartFiles(stream);
    if (startFiles.isEmpty()) {
        return false;
    }
    CHMReferenceQueue queue;
    queue.add(startFiles.startPage, false);
    queue.add(startFiles.secondPage, false);
    HHCReader contents(queue, &model, encoding);
    KXSharedPtr<KXInputStream> contentsStream =
        directory->openMember(stream, startFiles.contentsFile);
    if (!contentsStream.isNull() && contentsStream->open()) {
        queue.setBaseFromPath(startFiles.contentsFile);
        contents.readDocument(*contentsStream);
    }
    PlainTextFormatOptions options(path);
    HtmlSectionReader reader(model, options, encoding, directory, queue);
    int pages = 0;
    while (queue.hasPending()) {
        const std::string name = queue.takeNext();
        if (stringEndsWith(name, ".jpg") || stringEndsWith(name, ".gif")) {
            chmPluginAddImagePage(model, directory, name);
        } else {
            KXSharedPtr<KXInputStream> page = directory->openMember(stream, name);
            if (!page.isNull() && page->open()) {
                reader.setSectionName(name);
                reader.readDocument(*page);
                ++pages;
            }
        }
        if (readingPassSeconds() - start > TimeLimitSeconds) {
            StopLoadingFlag = 1;
            directory->releaseDecoders();
            return false;
        }
    }
    // The pictures that the book's pages show keep the directory.
    directory->releaseDecoders();
    if (pages == 0) {
        return false;
    }
    contents.resolveContentsTargets();
    return true;
}
