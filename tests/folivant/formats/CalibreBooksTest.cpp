#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FB2Plugin.h"
#include "FormatPluginRegistry.h"
#include "FormatsTestSupport.h"
#include "KXBookModelHooks.h"
#include "KXImage.h"
#include "KXSingleImage.h"
#include "MobipocketPlugin.h"
#include "OEBPlugin.h"
#include "TcrPlugin.h"

// Books made by calibre and what calibre itself reads from them, all
// committed by tests/data/formats/calibre/generate.sh: the text of
// ebook-convert's txt output, the metadata of ebook-meta and the cover of
// ebook-meta --get-cover.

namespace {

const std::string CalibreBooksFolder = std::string(QUILLO_TEST_DATA) + "/formats/calibre/";

// The description as `kxtool dump --meta` lines, as the generator wrote
// ebook-meta's view of the book.
std::string calibreBooksMetaLines(const BookRecord &book) {
    std::string out;
    if (!book.title.empty()) {
        out += "title: " + book.title + "\n";
    }
    for (const std::string &author : book.authors) {
        out += "author: " + author + "\n";
    }
    if (!book.language.empty()) {
        out += "language: " + book.language + "\n";
    }
    if (!book.seriesTitle.empty()) {
        out += "series: " + book.seriesTitle + "\n";
        out += "series-index: " + std::to_string(book.seriesIndex) + "\n";
    }
    return out;
}

} // namespace

// Mobipocket (PalmDoc-compressed records with trailing entries, EXTH
// metadata) and TCR books: their text is word for word what ebook-convert
// extracts from the Mobipocket book and from the source of both; the
// Mobipocket book's title, authors and language are those ebook-meta reads
// and its cover (the JPEG calibre made of the source's PNG) is byte for
// byte ebook-meta --get-cover's. A TCR book carries no metadata (ebook-meta
// names it after its file), so the library's file-name title stands.
TEST(CalibreBooksTest, MobipocketAndTcrTextAndDescription) {
    FormatsScope scope;
    struct Case {
        const char *name;
        std::shared_ptr<FormatPlugin> plugin;
        std::string meta;
        const char *text;
        std::string cover;
    };
    const std::vector<Case> cases = {
        {"book.mobi", std::make_shared<MobipocketPlugin>(),
         fileBytes(CalibreBooksFolder + "book.mobi.expected"), "book.mobi.txt",
         fileBytes(CalibreBooksFolder + "book.mobi.cover")},
        {"book.tcr", std::make_shared<TcrPlugin>(), "language: en\n", "source.txt", ""},
    };
    // The plug-in alone reads the model, not the registry behind it.
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = CalibreBooksFolder + c.name;
        const std::string expected = fileBytes(CalibreBooksFolder + c.text);
        ASSERT_FALSE(expected.empty());
        ASSERT_FALSE(c.meta.empty());
        BookRecord book(path);
        ASSERT_TRUE(c.plugin->readDescription(book));
        EXPECT_EQ(c.meta, calibreBooksMetaLines(book));
        EXPECT_EQ(words(expected), words(pluginModelText(*c.plugin, path, book.encoding)));
        EXPECT_EQ(c.cover, imageBytes(c.plugin->coverImage(BookRecord(path))));
    }
    FormatPluginRegistry::deleteInstance();
}

// ePub and FictionBook 2 books made by calibre, pandoc and our own
// generator: title, authors, language, series and series index as
// ebook-meta reads them, and the cover byte for byte as ebook-meta
// --get-cover gives it (none where calibre finds none). calibre's own ePub
// names as its cover a page that shows the picture through an SVG image
// element; a cover page gives its first img element only, so that book
// has no cover here although ebook-meta finds one.
TEST(CalibreBooksTest, EpubAndFb2DescriptionAndCoverAsEbookMeta) {
    FormatsScope scope;
    const std::string xmlFamily = std::string(QUILLO_TEST_DATA) + "/formats/xmlfamily/";
    struct Case {
        std::string path;
        std::string expectedName;
        bool coverAsEbookMeta;
    };
    const std::vector<Case> cases = {
        {CalibreBooksFolder + "book.epub", "book.epub", false},
        {CalibreBooksFolder + "book.fb2", "book.fb2", true},
        {xmlFamily + "book.epub", "xmlfamily-book.epub", true},
        {xmlFamily + "book.fb2", "xmlfamily-book.fb2", true},
        {xmlFamily + "pandoc.epub", "xmlfamily-pandoc.epub", true},
        {xmlFamily + "pandoc.fb2", "xmlfamily-pandoc.fb2", true},
    };
    const OEBPlugin oeb;
    const FB2Plugin fb2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expectedName);
        const bool isEpub = c.path.size() > 5 && c.path.compare(c.path.size() - 5, 5, ".epub") == 0;
        const FormatPlugin &plugin = isEpub ? static_cast<const FormatPlugin &>(oeb) : fb2;
        const std::string expected = fileBytes(CalibreBooksFolder + c.expectedName + ".expected");
        ASSERT_FALSE(expected.empty());
        BookRecord book(c.path);
        ASSERT_TRUE(plugin.readDescription(book));
        EXPECT_EQ(expected, calibreBooksMetaLines(book));
        const std::string cover = fileBytes(CalibreBooksFolder + c.expectedName + ".cover");
        EXPECT_EQ(c.coverAsEbookMeta ? cover : std::string(),
                  imageBytes(plugin.coverImage(BookRecord(c.path))));
        if (!c.coverAsEbookMeta) {
            EXPECT_FALSE(cover.empty());
        }
    }
    FormatPluginRegistry::deleteInstance();
}
