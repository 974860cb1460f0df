/*
 * Checks how FB2Reader maps element names to codes and how it follows the prefix bound to the
 * XLink namespace. The mapping is asked directly through a static call. The prefix needs a parsed
 * document, so a small subclass notes the code and the current prefix at each start tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "FB2Reader.h"

namespace {

// Records the tag codes and the XLink prefix in force at each start.
class FB2ReaderTestRecorder : public FB2Reader {
public:
    // Both lists grow together, so prefixes[i] was in force when codes[i] started.
    std::vector<int> codes;
    std::vector<std::string> prefixes;

protected:
    void startTagHandler(int tag, const char **) override {
        codes.push_back(tag);
        prefixes.push_back(xlinkPrefix());
    }
    void endTagHandler(int) override {}
};

} // namespace

// Code 34 is the result for any name in the table that is not matched exactly: a capital P, a
// prefixed fb:p and the empty name all end there.
TEST(FB2ReaderTest, TagCodesAreExactNames) {
    const struct {
        const char *name;
        int code;
    } cases[] = {
        {"p", 0},  {"title", 7}, {"binary", 20}, {"genre", 33}, {"empty-line", 23},
        {"P", 34}, {"fb:p", 34}, {"table", 34},  {"", 34},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.code, FB2Reader::tagCode(c.name)) << c.name;
    }
}

TEST(FB2ReaderTest, XLinkPrefixFollowsTheNamespaceScopes) {
    FormatsScope scope;
    // With two prefixes for the same namespace the expected one is l, and a longer address that
    // merely begins with the XLink one counts too. A default namespace has no prefix to offer, so
    // it gives the empty string.
    const struct {
        const char *declarations;
        const char *prefix;
    } cases[] = {
        {"xmlns:l=\"http://www.w3.org/1999/xlink\"", "l"},
        {"xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:l=\"http://www.w3.org/1999/xlink\"",
         "l"},
        {"xmlns=\"http://www.w3.org/1999/xlink\"", ""},
        {"xmlns:x=\"http://www.w3.org/1999/xlink/more\"", "x"},
        {"xmlns:x=\"http://example.org/\"", ""},
    };
    for (const auto &c : cases) {
        const std::string path =
            scope.writeFile("a.fb2", std::string("<FictionBook><body ") + c.declarations +
                                         "><p/></body><p/></FictionBook>");
        FB2ReaderTestRecorder reader;
        ASSERT_TRUE(reader.readDocumentFromFile(path));
        // The four starts are FictionBook, body, the p inside it and the p after it. Indexes 1 and
        // 2 therefore lie within the declaration and 3 lies outside.
        ASSERT_EQ(4u, reader.prefixes.size());
        EXPECT_EQ(c.prefix, reader.prefixes[1]) << c.declarations;
        EXPECT_EQ(c.prefix, reader.prefixes[2]) << c.declarations;
        // Out of the declaring element the prefix falls back.
        EXPECT_EQ("", reader.prefixes[3]) << c.declarations;
        EXPECT_EQ((std::vector<int>{34, 22, 0, 0}), reader.codes);
    }
}
