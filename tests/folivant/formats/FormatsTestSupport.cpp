/*
 * Gives the format tests a small engine to run in and helpers that turn models, images and streams
 * into plain strings to compare. A FormatsScope must exist before a plug-in is used: it starts the
 * engine services once per process, points the book hooks at the fields of BookRecord, and makes a
 * temporary folder. The model helpers run a plug-in pass after pass, steered by the global
 * BookPartlyRead, and collect the paragraphs afterwards. The reading globals are shared by all
 * models, so they are cleared before each new reading.
 */
#include "FormatsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BookModel.h"
#include "BookReader.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "IConvEncodingConverterProvider.h"
#include "KXConfig.h"
#include "KXEncodingCollection.h"
#include "KXFSManager.h"
#include "KXImage.h"
#include "KXInputStream.h"
#include "KXLibrary.h"
#include "KXOption.h"
#include "KXSingleImage.h"
#include "KXStringUtil.h"
#include "KXTextEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXUnixFSManager.h"
#include "ReadingPassState.h"
#include "XMLConfigManager.h"

namespace {

// The tests run without the toolkit: file names stay as they are.
class UnixFSManager : public KXUnixFSManager {
public:
    std::string convertFilenameToUtf8(const std::string &name) const override { return name; }
};

} // namespace

// The installed hooks are copied in the initializer list, before the body overwrites them, so that
// the destructor can put them back.
FormatsScope::FormatsScope()
    : mySavedModelHooks(KXBookModelHooks::installed()),
      mySavedFormatHooks(FormatBookHooks::installed()) {
    // Services are started by the first scope only and stay up when it ends; hooks, reading state
    // and the folder are set up by every scope.
    static bool started = false;
    if (!started) {
        started = true;
        KXLibrary::initFramework();
        XMLConfigManager::createInstance();
        if (!KXFSManager::hasInstance()) {
            KXFSManager::installInstance(new UnixFSManager());
        }
        // An options store that is never saved, for the per-file options.
        static KXSharedPtr<KXConfig> store = KXOption::createConfigInstance();
        KXEncodingCollection::Instance().registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
    }
    KXBookModelHooks &model = KXBookModelHooks::installed();
    model.bookFilePath = [](const BookRecord &book) { return book.path; };
    model.bookLanguage = [](const BookRecord &book) { return book.language; };
    FormatBookHooks &format = FormatBookHooks::installed();
    format.bookEncoding = [](const BookRecord &book) { return book.encoding; };
    format.setBookEncoding = [](BookRecord &book, const std::string &encoding) {
        book.encoding = encoding;
        // Counts every store, also of an unchanged value, so that a test can tell "left alone"
        // from "stored again".
        ++book.encodingStores;
    };
    format.setBookLanguage = [](BookRecord &book, const std::string &language) {
        book.language = language;
    };
    format.setBookTitle = [](BookRecord &book, const std::string &title) { book.title = title; };
    format.bookTitle = [](const BookRecord &book) { return book.title; };
    format.bookAuthorCount = [](const BookRecord &book) { return int(book.authors.size()); };
    format.addBookAuthor = [](BookRecord &book, const std::string &name,
                              const std::string &sortKey) {
        std::string stripped = name;
        stripWhiteSpace(stripped);
        // Name and sort key are added together or not at all, which keeps the two vectors the same
        // length and index. A name of only white space adds neither.
        if (!stripped.empty()) {
            book.authors.push_back(stripped);
            book.authorSortKeys.push_back(sortKey);
        }
    };
    format.removeAllAuthors = [](BookRecord &book) {
        book.authors.clear();
        book.authorSortKeys.clear();
    };
    format.removeAllTags = [](BookRecord &book) { book.tags.clear(); };
    format.addBookTag = [](BookRecord &book, const std::string &tag) {
        // A tag already present is dropped, so the tags stay unique and in the order in which they
        // first came.
        for (const std::string &known : book.tags) {
            if (known == tag) {
                return;
            }
        }
        book.tags.push_back(tag);
    };
    format.bookSeriesTitle = [](const BookRecord &book) { return book.seriesTitle; };
    format.bookSeriesIndex = [](const BookRecord &book) { return book.seriesIndex; };
    format.setBookSeries = [](BookRecord &book, const std::string &title, int index) {
        book.seriesTitle = title;
        book.seriesIndex = index;
    };
    FormatPluginRegistry::installInBookModel();
    resetReadingState();

    // A writable array, because mkdtemp replaces the six X characters in place. If it fails,
    // myFolder stays empty.
    char folder[] = "/tmp/formatsXXXXXX";
    if (mkdtemp(folder) != nullptr) {
        myFolder = folder;
    }
}

FormatsScope::~FormatsScope() {
    KXBookModelHooks::installed() = mySavedModelHooks;
    FormatBookHooks::installed() = mySavedFormatHooks;
    resetReadingState();
    // Without a folder there is nothing to remove. The quotes make the shell take the path as one
    // word.
    if (!myFolder.empty()) {
        std::system(("rm -rf '" + myFolder + "'").c_str());
    }
}

std::string FormatsScope::writeFile(const std::string &name, const std::string &bytes) {
    const std::string path = myFolder + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the caller opens the path. A file of the same name is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A value left here by one book would be taken as the state of the next: a BookPartlyRead other
// than 0, for instance, means that a reading is still to be continued.
void resetReadingState() {
    BookPartlyRead = 0;
    BookReadBlocks = 0;
    BookLoadingState = 0;
    SavedParagraphIndex = 0;
    ShelfInfoMode = 0;
    BookResumeOffset = 0;
    BookResumeSkipsLineFeed = false;
    ClosedParagraphCount = 0;
    BookPartTotal = 0;
    BookReadAborted = 0;
    StopLoadingFlag = 0;
    DocStateLoadingFlag = 0;
    BookInfoReadError = 0;
}

std::vector<std::string> paragraphTexts(const KXTextModel &model) {
    std::vector<std::string> texts;
    for (int i = 0; i < model.paragraphCount(); ++i) {
        const KXTextParagraph &paragraph = *model.paragraph(i);
        std::string text;
        // A paragraph without entries is not iterated but still adds an empty string, so that
        // index i of the result is paragraph i of the model.
        if (paragraph.entryCount() != 0) {
            for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
                KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
                // Entries of other kinds, such as controls or images, fail the cast and add
                // nothing.
                if (auto *piece = dynamic_cast<KXTextEntry *>(entry.get())) {
                    text.append(piece->data(), piece->byteLength());
                }
            }
        }
        texts.push_back(text);
    }
    return texts;
}

namespace {

// Calls readModel once, then again for as long as the plug-in leaves BookPartlyRead set. The
// counter ends the loop after 10000 calls, so a plug-in that keeps reporting a partial reading
// cannot hang the test.
void readModelPasses(const FormatPlugin &plugin, BookModel &model) {
    resetReadingState();
    int passes = 0;
    do {
        EXPECT_TRUE(plugin.readModel(model));
    } while (BookPartlyRead != 0 && ++passes < 10000);
}

} // namespace

PluginModelSize pluginModelSize(const FormatPlugin &plugin, const std::string &path,
                                const std::string &encoding) {
    KXSharedPtr<BookRecord> book(new BookRecord(path, "en", encoding));
    BookModel model(book);
    readModelPasses(plugin, model);
    // Both values are taken after the last pass, while the model that owns the allocator still
    // exists.
    return {model.isTextCut(), model.bookTextModel()->allocator().allocatedSize()};
}

std::string pluginModelText(const FormatPlugin &plugin, const std::string &path,
                            const std::string &encoding) {
    KXSharedPtr<BookRecord> book(new BookRecord(path, "en", encoding));
    BookModel model(book);
    readModelPasses(plugin, model);
    std::string text;
    for (const std::string &paragraph : paragraphTexts(*model.bookTextModel())) {
        // An empty paragraph shows as an empty line: the paragraphs "a" and "" give "a\n\n".
        text += paragraph + "\n";
    }
    return text;
}

std::string imageBytes(const KXSharedPtr<KXImage> &image) {
    // The null test must come first, and isSingle() is what makes the static_cast below valid.
    if (image.isNull() || !image->isSingle()) {
        return std::string();
    }
    const KXSharedPtr<std::string> data = static_cast<const KXSingleImage &>(*image).stringData();
    return data.isNull() ? std::string() : *data;
}

std::string fileBytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    // For a file that could not be opened this inserts nothing, and str() then gives "".
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> words(const std::string &text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    // Runs of white space count as one break and those at the ends are dropped: "a  b\n" gives "a"
    // and "b".
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

std::string readInChunks(KXInputStream &stream, std::size_t chunkSize) {
    std::string out;
    std::vector<char> chunk(chunkSize);
    std::size_t n;
    // A read may give fewer bytes than asked for, so only n are appended; 0 ends the loop.
    while ((n = stream.read(chunk.data(), chunk.size())) > 0) {
        out.append(chunk.data(), n);
    }
    return out;
}

std::string sectionedText() {
    std::string text;
    // Each section is 13 bytes of line feeds and heading plus ten lines of 61 bytes, 623 in all,
    // so the text has 3115 bytes. The line before a section ends with its own line feed, which
    // leaves the three that follow as empty lines.
    for (int s = 0; s < 5; ++s) {
        text += "\n\n\nChapter " + std::to_string(s) + "\n";
        for (int line = 0; line < 10; ++line) {
            text += std::string(60, 'z') + "\n";
        }
    }
    return text;
}
