#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BookModel.h"
#include "BookReader.h"
#include "NCXReader.h"

namespace {

// order:level:label:target, one a point, by ascending order.
std::vector<std::string> ncxReaderTestPoints(FormatsScope &scope, const std::string &navMap,
                                             bool *opened = nullptr) {
    const std::string path = scope.writeFile(
        "toc.ncx", "<?xml version=\"1.0\"?><ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\">"
                   "<head/><docTitle><text>Doc</text></docTitle>" +
                       navMap + "</ncx>");
    BookModel model(KXSharedPtr<BookRecord>(new BookRecord("")));
    BookReader bookReader(model);
    NCXReader reader(bookReader);
    const bool read = reader.readDocumentFromFile(path);
    if (opened != nullptr) {
        *opened = read;
    }
    std::vector<std::string> out;
    for (const auto &entry : reader.pointsByOrder()) {
        const NCXReader::NavigationPoint &point = entry.second;
        out.push_back(std::to_string(point.order) + ":" + std::to_string(point.level) + ":" +
                      point.label + ":" + point.target);
    }
    return out;
}

std::string ncxReaderTestPoint(const std::string &attributes, const std::string &label,
                               const std::string &src, const std::string &inner = "") {
    return "<navPoint " + attributes + "><navLabel><text>" + label +
           "</text></navLabel><content src=\"" + src + "\"/>" + inner + "</navPoint>";
}

} // namespace

TEST(NCXReaderTest, PointsByPlayOrderWithTheirLevels) {
    FormatsScope scope;
    const struct {
        std::string navMap;
        std::vector<std::string> points;
    } cases[] = {
        {"<navMap>" + ncxReaderTestPoint("playOrder=\"3\"", "C", "c.html") +
             ncxReaderTestPoint("playOrder=\"1\"", "A", "a.html") +
             ncxReaderTestPoint("playOrder=\"2\"", "B", "chapter%201.html#x") + "</navMap>",
         {"1:0:A:a.html", "2:0:B:chapter 1.html#x", "3:0:C:c.html"}},
        {"<navMap>" +
             ncxReaderTestPoint(
                 "playOrder=\"1\"", "P", "p.html",
                 ncxReaderTestPoint("playOrder=\"2\"", "Q", "q.html") +
                     ncxReaderTestPoint("playOrder=\"3\"", "R", "r.html",
                                        ncxReaderTestPoint("playOrder=\"4\"", "S", "s.html"))) +
             "</navMap>",
         {"1:0:P:p.html", "2:1:Q:q.html", "3:1:R:r.html", "4:2:S:s.html"}},
        {"<navMap>" + ncxReaderTestPoint("", "I", "i.html") +
             ncxReaderTestPoint("", "J", "j.html") +
             ncxReaderTestPoint("playOrder=\"1\"", "K", "k.html") +
             ncxReaderTestPoint("playOrder=\"7abc\"", "", "") +
             ncxReaderTestPoint("playOrder=\"x\"", "Z", "z.html") + "</navMap>",
         {"-65535:0:I:i.html", "-65534:0:J:j.html", "0:0:Z:z.html", "1:0:K:k.html", "7:0:...:"}},
        // The later-ended point keeps a shared play order: the parent.
        {"<navMap>" +
             ncxReaderTestPoint("playOrder=\"5\"", "Parent", "p.html",
                                ncxReaderTestPoint("playOrder=\"5\"", "Child", "c.html")) +
             "<navPoint playOrder=\"6\"><content src=\"n.html\"/></navPoint></navMap>",
         {"5:0:Parent:p.html", "6:0:...:n.html"}},
        {"<pageList>" + ncxReaderTestPoint("playOrder=\"1\"", "page", "p.html") +
             "</pageList><ncx:navMap xmlns:ncx=\"x\">" +
             ncxReaderTestPoint("playOrder=\"2\"", "prefixed", "p.html") + "</ncx:navMap>",
         {}},
        {"<navMap>" + ncxReaderTestPoint("playOrder=\"99999999999\"", "Big", "b.html") +
             "</navMap>",
         {"2147483647:0:Big:b.html"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.points, ncxReaderTestPoints(scope, c.navMap)) << c.navMap;
    }
}

TEST(NCXReaderTest, BrokenDocumentKeepsFinishedPoints) {
    FormatsScope scope;
    bool opened = false;
    EXPECT_EQ(
        (std::vector<std::string>{"1:0:A:a.html"}),
        ncxReaderTestPoints(scope,
                            "<navMap>" + ncxReaderTestPoint("playOrder=\"1\"", "A", "a.html") +
                                "<navPoint playOrder=\"2\"><navLabel><text>B &unknown; <</text>",
                            &opened));
    EXPECT_TRUE(opened);
    EXPECT_EQ((std::vector<std::string>{"1:0:\xC2\xA0"
                                        "A:a.html"}),
              ncxReaderTestPoints(
                  scope, "<navMap>" + ncxReaderTestPoint("playOrder=\"1\"", "&nbsp;A", "a.html") +
                             "</navMap>"));
}
