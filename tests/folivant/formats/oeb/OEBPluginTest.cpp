/*
 * Runs the OEB plugin over small books written to disk, from finding the package file in an
 * archive to the finished text, contents, cover and style sheets. Constructing a BookModel on a
 * record reads the book, and further readModel calls go on where a partial read stopped. How far a
 * read goes is held in globals such as SavedParagraphIndex, BookPartlyRead and BookReadBlocks, so
 * tests that depend on it reset that state before making a model. Texts and contents are compared
 * as lists of strings, one for each paragraph or contents entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "../XmlBookTestSupport.h"
#include "BookModel.h"
#include "KXFile.h"
#include "KXFileImage.h"
#include "KXImage.h"
#include "KXSingleImage.h"
#include "KXTextModel.h"
#include "OEBCoverReader.h"
#include "OEBPlugin.h"
#include "OEBTestBook.h"
#include "ReadingPassState.h"

namespace {

// A book of n one-paragraph chapters with an NCX and a guide cover.
std::vector<std::pair<std::string, std::string>> oebPluginTestChapters(int chapters,
                                                                       int paragraphs) {
    // The hrefs are relative to OEBPS, the folder the package is put in below, so "text/c1.xhtml"
    // names the member OEBPS/text/c1.xhtml.
    std::string manifest =
        "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
        "<item id=\"cover\" href=\"images/cover.png\" media-type=\"image/png\"/>";
    std::string spine = "<spine toc=\"ncx\">";
    std::string navMap = "<navMap>";
    std::vector<std::pair<std::string, std::string>> members;
    // Numbering starts at 1, and the same number goes into the id, file name, play order and
    // label. A wrong contents entry can thus be traced to its chapter.
    for (int i = 1; i <= chapters; ++i) {
        const std::string id = "c" + std::to_string(i);
        manifest += "<item id=\"" + id + "\" href=\"text/" + id + ".xhtml\"/>";
        spine += "<itemref idref=\"" + id + "\"/>";
        navMap += "<navPoint playOrder=\"" + std::to_string(i) + "\"><navLabel><text>Chapter " +
                  std::to_string(i) + "</text></navLabel><content src=\"text/" + id +
                  ".xhtml\"/></navPoint>";
        std::string body;
        for (int p = 0; p < paragraphs; ++p) {
            body += "<p>chapter " + std::to_string(i) + " paragraph " + std::to_string(p) + "</p>";
        }
        members.emplace_back("OEBPS/text/" + id + ".xhtml", oebTestDocument(body));
    }
    // Both insertions at the front matter for the order: the package goes before the chapters,
    // then mimetype goes before the package and ends up as the archive's first member.
    members.emplace(members.begin(), "OEBPS/content.opf",
                    oebTestPackage("<dc:title>Passes</dc:title>", manifest, spine + "</spine>",
                                   "<reference type=\"other.ms-coverimage-standard\" "
                                   "href=\"images/cover.png\"/>"));
    members.emplace_back("OEBPS/toc.ncx", "<ncx>" + navMap + "</navMap></ncx>");
    members.emplace_back("OEBPS/images/cover.png", "PNG");
    members.emplace(members.begin(), "mimetype", "application/epub+zip");
    return members;
}

} // namespace

TEST(OEBPluginTest, AcceptsExtensionsAndLocatesThePackage) {
    FormatsScope scope;
    const OEBPlugin plugin;
    // The extension is matched without regard to case. A plain zip is refused, but a package file
    // inside one is accepted by the name after the colon.
    EXPECT_TRUE(plugin.acceptsFile(KXFile("/b/Book.EPUB")));
    EXPECT_TRUE(plugin.acceptsFile(KXFile("/b/a.oebzip")));
    EXPECT_TRUE(plugin.acceptsFile(KXFile("/b/book.zip:content.opf")));
    EXPECT_FALSE(plugin.acceptsFile(KXFile("/b/book.zip")));

    // A path that already ends in .opf comes back as it is; no such file is written here.
    EXPECT_EQ("/b/x.opf", OEBPlugin::locatePackageFile("/b/x.opf"));
    const std::string two =
        scope.writeFile("two.epub", xmlBookStoredZip({{"b/package.opf", "<package/>"},
                                                      {"CONTENT.OPF", "<package/>"},
                                                      {"a/other.opf", "<package/>"}}));
    // Archive order does not decide: a/other.opf is stored last and still wins over b/package.opf.
    // CONTENT.OPF is passed over because the extension must be in lower case inside an archive, as
    // the next archive shows by yielding nothing.
    EXPECT_EQ(two + ":a/other.opf", OEBPlugin::locatePackageFile(two));
    const std::string none =
        scope.writeFile("none.epub", xmlBookStoredZip({{"CONTENT.OPF", "<package/>"}}));
    EXPECT_EQ("", OEBPlugin::locatePackageFile(none));
    EXPECT_EQ("", OEBPlugin::locatePackageFile("/no/such.epub"));
    BookRecord missing(none);
    // With no package to be found, the description fails instead of giving an empty record.
    EXPECT_FALSE(plugin.readDescription(missing));
}

TEST(OEBPluginTest, LanguageFallsBackOnTheInterfaceLanguage) {
    FormatsScope scope;
    const std::string withLanguage =
        scope.writeFile("with.opf", oebTestPackage("<dc:language>fr</dc:language>", "", ""));
    const std::string without = scope.writeFile("without.opf", oebTestPackage("", "", ""));
    // Static storage lets the lambda below read the index without capturing it, and the loop can
    // change it from case to case.
    static int index = 0;
    ReadingPassHooks &hooks = ReadingPassHooks::installed();
    // The hooks are shared by the whole process, so the copy is put back at the end. The loop uses
    // EXPECT and not ASSERT, which means a failed case still reaches that restore.
    const ReadingPassHooks saved = hooks;
    hooks.interfaceLanguageIndex = [] { return index; };
    // The interface language is used only if the package names none: index 1 gives "fr" for the
    // first book and "tw" for the second. Indexes 9 and 12 have no language to offer, and the
    // field stays empty.
    const struct {
        const std::string &path;
        int index;
        int shelfMode;
        const char *language;
    } cases[] = {
        {withLanguage, 1, 0, "fr"},
        {without, 1, 0, "tw"},
        {without, 9, 0, ""},
        {without, 8, 0, "por"},
        {without, 11, 0, "sp"},
        {without, 12, 0, ""},
        // A shelf's request falls back as an opening does; loading the
        // stored state of a page-image document does not.
        {without, 1, 1, "tw"},
        {without, 3, 100, ""},
    };
    for (const auto &c : cases) {
        index = c.index;
        ShelfInfoMode = c.shelfMode;
        // The last case sets both globals to 100; in the others the loading flag stays 0 whatever
        // the shelf mode.
        DocStateLoadingFlag = c.shelfMode == 100 ? 100 : 0;
        BookRecord book(c.path);
        EXPECT_TRUE(OEBPlugin().readDescription(book));
        EXPECT_EQ(c.language, book.language) << c.index << " " << c.shelfMode;
    }
    // Later tests in the same process would otherwise inherit the last case's values.
    ShelfInfoMode = 0;
    DocStateLoadingFlag = 0;
    hooks = saved;
}

TEST(OEBPluginTest, WholeBookWithNcxContentsAndCoverFirst) {
    FormatsScope scope;
    const std::string path =
        scope.writeFile("book.epub", xmlBookStoredZip(oebPluginTestChapters(3, 2)));
    BookModel model(KXSharedPtr<BookRecord>(new BookRecord(path)));
    const std::vector<std::string> main = xmlBookDescribeAll(*model.bookTextModel());
    // The cover is paragraph 0 and no "5:" entry follows it. Such an entry stands between chapters
    // and takes a number of its own: chapter 1 has 1 and 2, the entry is 3, and chapter 2 starts
    // at 4. The contents below rely on this count.
    const std::vector<std::string> expected = {"0:[10+]<images/cover.png>[10-]",
                                               "0:[0+]chapter 1 paragraph 0",
                                               "0:[0+]chapter 1 paragraph 1",
                                               "5:",
                                               "0:[0+]chapter 2 paragraph 0",
                                               "0:[0+]chapter 2 paragraph 1",
                                               "5:",
                                               "0:[0+]chapter 3 paragraph 0",
                                               "0:[0+]chapter 3 paragraph 1"};
    EXPECT_EQ(expected, main);
    EXPECT_EQ((std::vector<std::string>{"Chapter 1 -> 1", "Chapter 2 -> 4", "Chapter 3 -> 7"}),
              xmlBookContents(model));
    EXPECT_EQ(0, BookPartlyRead);
    // Blocks are counted by spine document, here three chapters; the cover adds none.
    EXPECT_EQ(3, BookReadBlocks);
    // The cover is listed in the manifest and named again by the guide, yet it is registered once.
    EXPECT_EQ(1u, model.imageMap().size());
}

TEST(OEBPluginTest, PassesEqualOnePassAndPutTheCoverOnce) {
    FormatsScope scope;
    const std::string path =
        scope.writeFile("long.epub", xmlBookStoredZip(oebPluginTestChapters(6, 30)));
    // One pass with a saved position far on.
    resetReadingState();
    // The book has 186 paragraphs: one for the cover, 6 times 30 of text and 5 between chapters. A
    // saved position of 100000 lies beyond them all, so the reading never stops early.
    SavedParagraphIndex = 100000;
    BookModel whole(KXSharedPtr<BookRecord>(new BookRecord(path)));
    EXPECT_EQ(0, BookPartlyRead);
    const std::vector<std::string> oneText = xmlBookDescribeAll(*whole.bookTextModel());
    const std::vector<std::string> oneContents = xmlBookContents(whole);

    // A first pass stops past paragraph 70; later passes continue.
    resetReadingState();
    // The reset above matters: with 100000 still in place this model would also be read in one go,
    // and there would be no passes to compare.
    BookModel passes(KXSharedPtr<BookRecord>(new BookRecord(path)));
    EXPECT_EQ(1, BookPartlyRead);
    // A pass ends only at the end of a document. Cover and two chapters come to 1 + 30 + 1 + 30 =
    // 62 paragraphs, still short of 70; the third chapter brings them to 93.
    EXPECT_EQ(3, BookReadBlocks);
    EXPECT_EQ(60, SavedParagraphIndex);
    // The contents stay empty until the last pass, since entries may point into chapters not read
    // yet.
    EXPECT_TRUE(xmlBookContents(passes).empty());
    int guard = 0;
    // Each call reads on in the same model. The guard allows nine calls at most, so a book that
    // never finishes fails the comparisons below and does not hang the test.
    while (BookPartlyRead != 0 && ++guard < 10) {
        OEBPlugin().readModel(passes);
    }
    // Equal lists prove that no chapter is lost or repeated where two passes meet, and that later
    // passes do not put the cover in again.
    EXPECT_EQ(oneText, xmlBookDescribeAll(*passes.bookTextModel()));
    EXPECT_EQ(oneContents, xmlBookContents(passes));
    EXPECT_EQ(6, BookReadBlocks);
}

TEST(OEBPluginTest, ContentsFallBackOnTheGuideAndBridgeLevels) {
    FormatsScope scope;
    // These two files give paragraph 0 for A, 1 for X, 2 for the entry between documents and 3 for
    // B. The expected contents use these numbers.
    scope.writeFile("a.xhtml", oebTestDocument("<p>A</p><p id=\"x\">X</p>"));
    scope.writeFile("b.xhtml", oebTestDocument("<p>B</p>"));
    // Play order puts a grandchild right after its grandparent.
    scope.writeFile("toc.ncx", "<ncx><navMap><navPoint playOrder=\"1\"><navLabel><text>A</text>"
                               "</navLabel><content src=\"a.xhtml\"/><navPoint playOrder=\"5\">"
                               "<navLabel><text>Mid</text></navLabel><content src=\"b.xhtml\"/>"
                               "<navPoint playOrder=\"3\"><navLabel><text>Deep</text></navLabel>"
                               "<content src=\"a.xhtml#x\"/></navPoint></navPoint></navPoint>"
                               "<navPoint playOrder=\"4\"><navLabel><text>Nowhere</text></navLabel>"
                               "<content src=\"none.xhtml\"/></navPoint></navMap></ncx>");
    const std::string manifest =
        "<item id=\"a\" href=\"a.xhtml\"/><item id=\"b\" href=\"b.xhtml\"/>"
        "<item id=\"t\" href=\"toc.ncx\"/>";
    const std::string guide = "<reference type=\"text\" title=\"Start\" href=\"b.xhtml\"/>"
                              "<reference type=\"toc\" title=\"Lost\" href=\"none.xhtml\"/>";
    // Sorted by play order the entries run A (1), Deep (3), Nowhere (4), Mid (5). Deep is two
    // levels below A, so a "..." entry with target -2 fills the level between. Nowhere has no
    // document in the book and gets 4, past B's paragraph, while the spine's unknown id zz is
    // skipped. In the second case the spine names no NCX, though the manifest lists it, so the
    // guide is used, and there a reference without a document is dropped.
    const struct {
        std::string spine;
        std::vector<std::string> contents;
    } cases[] = {
        {"<spine toc=\"t\"><itemref idref=\"a\"/><itemref idref=\"b\"/><itemref "
         "idref=\"zz\"/></spine>",
         {"A -> 0", "  ... -> -2", "    Deep -> 1", "Nowhere -> 4", "  Mid -> 3"}},
        {"<spine><itemref idref=\"a\"/><itemref idref=\"b\"/></spine>", {"Start -> 3"}},
    };
    for (const auto &c : cases) {
        const std::string path =
            scope.writeFile("book.opf", oebTestPackage("", manifest, c.spine, guide));
        // Each case rewrites book.opf under the same path, so progress left from the previous case
        // must not carry over.
        resetReadingState();
        BookModel model(KXSharedPtr<BookRecord>(new BookRecord(path)));
        EXPECT_EQ(c.contents, xmlBookContents(model)) << c.spine;
    }
}

TEST(OEBPluginTest, CoverFromTheGuide) {
    FormatsScope scope;
    const std::string cover = "<reference type=\"cover\" href=\"text/cover%20page.xhtml\"/>";
    const std::string image =
        "<reference type=\"other.ms-coverimage-standard\" href=\"img/c.jpg\"/>";
    // The first guide reference that can be used wins, so swapping the two changes the result. A
    // cover reference without href is skipped in favour of the next, and a path that climbs out of
    // the archive does not reach etc/c.jpg, although that member exists. A toc reference is no
    // cover.
    const struct {
        std::string guide;
        const char *bytes; // of the cover, "" for none
    } cases[] = {
        {cover + image, "PAGE"},
        {image + cover, "IMAGE"},
        {"<reference type=\"cover\"/>" + image, "IMAGE"},
        {"<reference type=\"other.ms-coverimage-standard\" href=\"../../../etc/c.jpg\"/>", ""},
        {"<reference type=\"toc\" href=\"toc.xhtml\"/>", ""},
    };
    for (const auto &c : cases) {
        // The guide's %20 is decoded to find "cover page.xhtml", while the picture is stored under
        // the literal name c%201.jpg, just as the page writes it. On that page the image elements
        // without a source are passed over.
        const std::string book = scope.writeFile(
            "cover.epub",
            xmlBookStoredZip({{"OEBPS/content.opf", oebTestPackage("", "", "", c.guide)},
                              {"OEBPS/text/cover page.xhtml",
                               oebTestDocument("<svg><image/></svg><img alt=\"no src\"/>"
                                               "<img src=\"../images/c%201.jpg\"/>")},
                              {"OEBPS/images/c%201.jpg", "PAGE"},
                              {"OEBPS/img/c.jpg", "IMAGE"},
                              {"etc/c.jpg", "OUT"}}));
        const KXSharedPtr<KXImage> found = OEBPlugin().coverImage(BookRecord(book));
        if (*c.bytes == '\0') {
            EXPECT_TRUE(found.isNull()) << c.guide;
            // An expected empty cover ends the case here, because the checks below need an image
            // to look into.
            continue;
        }
        ASSERT_FALSE(found.isNull()) << c.guide;
        // The cast below is valid only for a single image, so this has to be an ASSERT that leaves
        // the test on failure.
        ASSERT_TRUE(found->isSingle());
        const KXSharedPtr<std::string> data =
            static_cast<const KXSingleImage &>(*found).stringData();
        ASSERT_FALSE(data.isNull()) << c.guide;
        EXPECT_EQ(c.bytes, *data) << c.guide;
    }
    // Neither guide counts: the first has its opf prefix bound to a different namespace, the
    // second is spelt with a capital.
    const std::string opf = scope.writeFile(
        "p.opf",
        "<package><opf:guide xmlns:opf=\"x\"><opf:reference type=\"cover\" href=\"c.jpg\"/>"
        "</opf:guide><Guide><reference type=\"other.ms-coverimage-standard\" href=\"c.jpg\"/>"
        "</Guide></package>");
    EXPECT_TRUE(OEBCoverReader().readCover(opf).isNull());
}

TEST(OEBPluginTest, PackageElementsByTheirOpfPrefix) {
    FormatsScope scope;
    scope.writeFile("a.xhtml", oebTestDocument("<p>text</p>"));
    // Elements may be unprefixed or carry the opf prefix, even mixed in one package, and OPF:Item
    // passes as opf:item. The declared prefix itself must be in lower case: bound to the very same
    // namespace, OPF makes the whole package unreadable.
    const struct {
        std::string package;
        bool read;
    } cases[] = {
        {"<package xmlns=\"http://www.idpf.org/2007/opf\"><manifest><item id=\"a\" "
         "href=\"a.xhtml\"/>"
         "</manifest><spine><itemref idref=\"a\"/></spine></package>",
         true},
        {"<opf:package xmlns:opf=\"http://www.idpf.org/2007/opf\"><opf:manifest><OPF:Item id=\"a\" "
         "href=\"a.xhtml\"/></opf:manifest><spine><opf:itemref idref=\"a\"/></spine></opf:package>",
         true},
        {"<OPF:package xmlns:OPF=\"http://www.idpf.org/2007/opf\"><OPF:manifest><OPF:item id=\"a\" "
         "href=\"a.xhtml\"/></OPF:manifest><OPF:spine><OPF:itemref idref=\"a\"/></OPF:spine>"
         "</OPF:package>",
         false},
        // A spine before its manifest knows no ids.
        {"<package><spine><itemref idref=\"a\"/></spine><manifest><item id=\"a\" href=\"a.xhtml\"/>"
         "</manifest></package>",
         false},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile("p.opf", c.package);
        resetReadingState();
        BookModel model(KXSharedPtr<BookRecord>(new BookRecord(path)));
        // A package that cannot be used still produces a model, only one without paragraphs.
        EXPECT_EQ(c.read ? std::vector<std::string>{"0:[0+]text"} : std::vector<std::string>{},
                  xmlBookDescribeAll(*model.bookTextModel()))
            << c.package;
    }
}

// A book's sheets are held only while passes of it are to come: an open
// ePub that kept them would carry every rule of the book (up to the sheets'
// budget) for as long as it is read, on a device of little memory.
TEST(OEBPluginTest, SheetsAreLetGoAfterTheBooksLastPass) {
    FormatsScope scope;
    std::vector<std::pair<std::string, std::string>> members = oebPluginTestChapters(6, 30);
    // Chapters are picked out by name and by having a head to insert into, which leaves the
    // package, NCX and picture as they were. The link climbs one folder, since chapters lie in
    // OEBPS/text and the sheet in OEBPS.
    for (auto &member : members) {
        const std::string::size_type head = member.second.find("</head>");
        if (member.first.find(".xhtml") != std::string::npos && head != std::string::npos) {
            member.second.insert(head, "<link rel=\"stylesheet\" type=\"text/css\" "
                                       "href=\"../s.css\"/>");
        }
    }
    members.emplace_back("OEBPS/s.css", "p { text-indent: 3em }");
    const std::string path = scope.writeFile("sheets.epub", xmlBookStoredZip(members));

    resetReadingState();
    // Reads everything in a single pass, so the first pass is also the last and nothing may be
    // kept after it.
    SavedParagraphIndex = 100000;
    BookModel whole(KXSharedPtr<BookRecord>(new BookRecord(path)));
    EXPECT_EQ(0, BookPartlyRead);
    EXPECT_TRUE(whole.getUserData("styleSheets").isNull());

    resetReadingState();
    BookModel passes(KXSharedPtr<BookRecord>(new BookRecord(path)));
    // An ASSERT, since without a pass still to come the next check would have no meaning.
    ASSERT_EQ(1, BookPartlyRead);
    // The next pass reads the sheet from what the first one kept.
    EXPECT_FALSE(passes.getUserData("styleSheets").isNull());
    int guard = 0;
    while (BookPartlyRead != 0 && ++guard < 10) {
        OEBPlugin().readModel(passes);
    }
    EXPECT_EQ(0, BookPartlyRead);
    EXPECT_TRUE(passes.getUserData("styleSheets").isNull());
}
