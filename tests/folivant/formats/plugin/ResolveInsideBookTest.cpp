/*
 * Checks that resolveInsideBook joins a reference to a directory prefix only while it stays inside
 * the archive or folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "PathHelpers.h"

TEST(ResolveInsideBookTest, ReferencesStayInsideTheArchiveOrFolder) {
    // Steps up are counted from the colon: "OEBPS/text/" allows two and refuses the third. An
    // accepted path keeps its dots.
    const struct {
        const char *prefix;
        const char *reference;
        const char *path; // "" refused
    } cases[] = {
        {"/b/book.epub:OEBPS/text/", "../img/c.png", "/b/book.epub:OEBPS/text/../img/c.png"},
        {"/b/book.epub:OEBPS/text/", "../../c.png", "/b/book.epub:OEBPS/text/../../c.png"},
        {"/b/book.epub:OEBPS/text/", "../../../c.png", ""},
        {"/b/book.epub:OEBPS/text/", "a/../../../../c.png", ""},
        {"/b/book.epub:OEBPS/text/", "./a//b.png", "/b/book.epub:OEBPS/text/./a//b.png"},
        {"/b/book.epub:", "../x.png", ""},
        {"/b/book.epub:", "x.png", "/b/book.epub:x.png"},
        {"/b/", "x.png", "/b/x.png"},
        {"/b/", "../x.png", ""},
        {"/b/", "/etc/passwd", ""},
        {"/b/", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.path, resolveInsideBook(c.prefix, c.reference)) << c.prefix << c.reference;
    }
    // The explicit length keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ("", resolveInsideBook("/b/", std::string("a\0b", 3)));
}
