#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookModel.h"
#include "FB2Plugin.h"
#include "FormatsTestSupport.h"
#include "KXImage.h"
#include "KXSingleImage.h"
#include "OEBPlugin.h"
#include "XmlBookTestSupport.h"

namespace {

const std::string XmlFamilyBooksFolder = std::string(QUILLO_TEST_DATA) + "/formats/xmlfamily/";

} // namespace

// The generated books of one source: the cover each plug-in gives is the
// generator's picture byte for byte, and the contents are the chapters.
TEST(XmlFamilyBooksTest, CoversAndContentsOfTheGeneratedBooks) {
    FormatsScope scope;
    const std::string cover = fileBytes(XmlFamilyBooksFolder + "cover.png");
    ASSERT_FALSE(cover.empty());
    EXPECT_EQ(cover,
              imageBytes(OEBPlugin().coverImage(BookRecord(XmlFamilyBooksFolder + "book.epub"))));
    EXPECT_EQ(cover,
              imageBytes(FB2Plugin().coverImage(BookRecord(XmlFamilyBooksFolder + "book.fb2"))));
    EXPECT_EQ(cover, imageBytes(FB2Plugin().coverImage(
                         BookRecord(XmlFamilyBooksFolder + "books.zip:shelf/book.fb2"))));

    for (const char *name : {"book.epub", "book.fb2"}) {
        resetReadingState();
        BookModel model(KXSharedPtr<BookRecord>(new BookRecord(XmlFamilyBooksFolder + name)));
        std::vector<std::string> titles;
        for (const std::string &line : xmlBookContents(model)) {
            titles.push_back(line.substr(0, line.find(" -> ")));
        }
        EXPECT_EQ((std::vector<std::string>{"Chapter 1", "Chapter 2", "Chapter 3"}), titles)
            << name;
    }
}

// Chapter files whose names the package and the contents write with
// %-escapes (a blank, an accented letter in UTF-8) are read, in spine
// order, and each contents entry points at its own chapter.
TEST(XmlFamilyBooksTest, EscapedChapterNamesAreReadAndReachedFromTheContents) {
    FormatsScope scope;
    resetReadingState();
    BookModel model(
        KXSharedPtr<BookRecord>(new BookRecord(XmlFamilyBooksFolder + "escaped-names.epub")));
    EXPECT_EQ((std::vector<std::string>{"0:[0+]Chapter One", "0:[0+]the lantern by the quay", "5:",
                                        "0:[0+]Caf\xC3\xA9", "0:[0+]a bell in the evening mist",
                                        "5:", "0:[0+]Plain", "0:[0+]the gull over the water"}),
              xmlBookDescribeAll(*model.bookTextModel()));
    EXPECT_EQ((std::vector<std::string>{"Chapter One -> 0", "Caf\xC3\xA9 -> 4", "Plain -> 6"}),
              xmlBookContents(model));
}
