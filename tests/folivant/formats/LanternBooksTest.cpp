#include <gtest/gtest.h>

#include <memory>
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

// "Salt and Lanterns" in every format the lanterns fixtures' generate.py
// writes, and the XML family's books: each read by its plug-in alone and
// checked against what its generator put in -- the source text, the
// metadata it wrote and the cover bytes it embedded.

namespace {

const std::string LanternsFolder = std::string(QUILLO_TEST_DATA) + "/formats/lanterns/";
const std::string XmlFamilyFolder = std::string(QUILLO_TEST_DATA) + "/formats/xmlfamily/";

// The description as `kxtool dump --meta` lines, as the generators write
// their expected files.
std::string descriptionLines(const BookRecord &book) {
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

struct BookCase {
    std::string path;
    std::shared_ptr<FormatPlugin> plugin;
    // The expected description lines.
    std::string description;
    // The text it holds, compared word for word; "" where another test
    // reads the book's text.
    std::string text;
    // The cover the plug-in must give; "" for none.
    std::string cover;
};

std::vector<BookCase> bookCases() {
    const auto mobi = std::make_shared<MobipocketPlugin>();
    const auto tcr = std::make_shared<TcrPlugin>();
    const auto oeb = std::make_shared<OEBPlugin>();
    const auto fb2 = std::make_shared<FB2Plugin>();
    const std::string text = fileBytes(LanternsFolder + "book.txt");
    const std::string mobiCover = fileBytes(LanternsFolder + "book.mobi.cover");
    const std::string familyMeta = fileBytes(XmlFamilyFolder + "meta.txt");
    const std::string familyCover = fileBytes(XmlFamilyFolder + "cover.png");
    const std::string pandocMeta = fileBytes(XmlFamilyFolder + "pandoc-meta.txt");
    return {
        // PalmDoc-compressed records of 4096 bytes, two of them ending
        // inside a character, each with its trailing entries; EXTH authors;
        // the cover (a JPEG) the first image record.
        {LanternsFolder + "book.mobi", mobi, fileBytes(LanternsFolder + "book.mobi.expected"), text,
         mobiCover},
        // A TCR book carries no metadata: the library's file-name title
        // stands, and the language comes from the text.
        {LanternsFolder + "book.tcr", tcr, "language: en\n", text, ""},
        {LanternsFolder + "book.epub", oeb, fileBytes(LanternsFolder + "book.epub.expected"), text,
         fileBytes(LanternsFolder + "book.epub.cover")},
        // The cover page shows the picture through an SVG image element; a
        // cover page gives its first img element only, so there is none.
        {LanternsFolder + "svg-cover.epub", oeb,
         fileBytes(LanternsFolder + "svg-cover.epub.expected"), text, ""},
        {LanternsFolder + "book.fb2", fb2, fileBytes(LanternsFolder + "book.fb2.expected"), text,
         fileBytes(LanternsFolder + "book.fb2.cover")},
        {XmlFamilyFolder + "book.epub", oeb, familyMeta, "", familyCover},
        {XmlFamilyFolder + "book.fb2", fb2, familyMeta, "", familyCover},
        {XmlFamilyFolder + "pandoc.epub", oeb, pandocMeta, "", ""},
        {XmlFamilyFolder + "pandoc.fb2", fb2, pandocMeta, "", ""},
    };
}

} // namespace

TEST(LanternBooksTest, TextDescriptionAndCoverAsTheGeneratorWroteThem) {
    FormatsScope scope;
    // The plug-in alone reads the model, not the registry behind it.
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    // The SVG cover page's book does embed a cover.
    ASSERT_FALSE(fileBytes(LanternsFolder + "svg-cover.epub.cover").empty());
    for (const BookCase &c : bookCases()) {
        SCOPED_TRACE(c.path);
        ASSERT_FALSE(c.description.empty());
        BookRecord book(c.path);
        ASSERT_TRUE(c.plugin->readDescription(book));
        EXPECT_EQ(c.description, descriptionLines(book));
        if (!c.text.empty()) {
            EXPECT_EQ(words(c.text), words(pluginModelText(*c.plugin, c.path, book.encoding)));
        }
        EXPECT_EQ(c.cover, imageBytes(c.plugin->coverImage(BookRecord(c.path))));
    }
    FormatPluginRegistry::deleteInstance();
}
