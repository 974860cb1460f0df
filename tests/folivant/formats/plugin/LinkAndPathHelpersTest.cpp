/*
 * Checks the helpers that sort link targets and take book paths apart, mostly by tables of inputs
 * with expected results that a loop compares. classifyLink is given a bare target, while the path
 * helpers also take paths in which a colon parts an archive from the entry inside it.
 * resolveBookLink joins a book's path with a link's target, and an empty result stands for a
 * refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "../FormatsTestSupport.h"
#include "BookReader.h"
#include "LinkClassification.h"
#include "PathHelpers.h"

TEST(LinkClassificationTest, KindsByTarget) {
    struct Case {
        const char *target;
        int kind;
    };
    const Case cases[] = {
        {"https://example.org/shelf/book.fb2", BookReader::BOOK_LINK_KIND},
        {"http://example.org/a.epub", BookReader::BOOK_LINK_KIND},
        {"ftp://example.org/b.mobi", BookReader::BOOK_LINK_KIND},
        {"http://example.org/c.chm", BookReader::BOOK_LINK_KIND},
        {"http://example.org/c.FB2", BookReader::EXTERNAL_LINK_KIND},
        {"ftp://example.org/notes.txt", BookReader::EXTERNAL_LINK_KIND},
        {"http://example.org/", BookReader::EXTERNAL_LINK_KIND},
        {"mailto:someone@example.org", BookReader::EXTERNAL_LINK_KIND},
        {"chapter2.html#note", BookReader::INTERNAL_LINK_KIND},
        {"HTTP://example.org/a.epub", BookReader::INTERNAL_LINK_KIND},
        {"", BookReader::INTERNAL_LINK_KIND},
        {"http://www.catalogue.quillo.example/book/123", BookReader::BOOK_LINK_KIND},
        {"http://catalogue.quillo.example/book/123", BookReader::BOOK_LINK_KIND},
        {"https://catalogue.quillo.example/book/123", BookReader::EXTERNAL_LINK_KIND},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.kind, classifyLink(c.target)) << c.target;
    }
}

TEST(PathHelpersTest, SplitsPathsInAndOutOfArchives) {
    FormatsScope scope;
    struct Case {
        const char *path;
        const char *name;
        const char *prefix;
    };
    // The name starts after the last slash or archive colon, and the prefix keeps that separator.
    // The last case shows that "//" and "/./" are folded first.
    const Case cases[] = {
        {"/x/books/a.txt", "a.txt", "/x/books/"},
        {"/x/books/x.zip:dir/b.fb2", "b.fb2", "/x/books/x.zip:dir/"},
        {"/x/books/x.zip:b.fb2", "b.fb2", "/x/books/x.zip:"},
        {"/x/books/x.zip:d/e/c.html", "c.html", "/x/books/x.zip:d/e/"},
        {"/x//books/./a.txt", "a.txt", "/x/books/"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.name, archiveEntryName(c.path)) << c.path;
        EXPECT_EQ(c.prefix, archiveDirectoryPrefix(c.path)) << c.path;
    }
}

TEST(PathHelpersTest, DecodesPercentEscapes) {
    struct Case {
        std::string text;
        std::string decoded;
    };
    // With fewer than two characters after it, a percent sign stands as text. A bad digit ends the
    // number: "%4g" gives byte 4 and "%zz" a zero byte.
    const Case cases[] = {
        {"a%20b", "a b"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%41%42", "AB"},
        {"%zz", std::string(1, '\0')},
        {"%e9t%C3%A9", "\xe9t\xc3\xa9"},
        {"%4g", "\x04"},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.decoded, decodePercentEscapes(c.text)) << c.text;
    }
}

// A link inside a book names a file of the book's own folder or archive,
// whatever its escapes spell.
TEST(PathHelpersTest, BookLinksStayInsideTheBook) {
    FormatsScope scope;
    struct Case {
        const char *book;
        const char *target;
        const char *resolved;
    };
    // Escapes count as what they spell, so "%2e%2e/" is refused like "../". "#note" names no file
    // and is refused too, while "..b.html" is an ordinary name.
    const Case cases[] = {
        {"/x/books/a.html", "pics/b.png", "/x/books/pics/b.png"},
        {"/x/books/a.html", "c%20d.html#top", "/x/books/c d.html"},
        {"/x/books/x.zip:text/a.html", "b.html", "/x/books/x.zip:text/b.html"},
        {"/x/books/x.zip:a.html", "img/p.jpg", "/x/books/x.zip:img/p.jpg"},
        {"/x/books/a.html", "./b.html", "/x/books/./b.html"},
        {"/x/books/a.html", "..b.html", "/x/books/..b.html"},
        {"/x/books/a.html", "../secret.txt", ""},
        {"/x/books/a.html", "pics/../../secret.txt", ""},
        {"/x/books/a.html", "%2e%2e/secret.txt", ""},
        {"/x/books/a.html", "%2E%2E%2Fsecret.txt", ""},
        {"/x/books/a.html", "..", ""},
        {"/x/books/a.html", "/etc/passwd", ""},
        {"/x/books/a.html", "%2fetc/passwd", ""},
        {"/x/books/a.html", "~/notes", ""},
        {"/x/books/a.html", "b.html%00.png", ""},
        {"/x/books/a.html", "#note", ""},
        {"/x/books/x.zip:a.html", "..:other.txt", ""},
        {"/x/books/x.zip:text/a.html", "../../y.zip:a", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.resolved, resolveBookLink(c.book, c.target)) << c.book << " " << c.target;
    }
}
