/*
 * Checks the size and place at which a node paints its cover. A picture is just a text such as
 * "600 800": the image hands it out as its data, the manager turns it into a size, and the context
 * records the drawing call. No pixel is ever decoded, so the results depend on the node's scaling
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolivantNode.h"
#include "KXImageData.h"
#include "KXImageManager.h"
#include "KXResource.h"
#include "KXSingleImage.h"
#include "LibraryView.h"
#include "LibraryViewTestSupport.h"

namespace {

// Picture data of a size and nothing else.
class FolivantNodeCoverData : public KXImageData {
public:
    int width() const override { return myWidth; }
    int height() const override { return myHeight; }
    // Keeps the size, the one thing the scaling needs. The pixel methods below have nothing to do.
    void init(int width, int height) override {
        myWidth = width;
        myHeight = height;
    }
    void setPosition(int, int) override {}
    void moveX(int) override {}
    void moveY(int) override {}
    void setPixel(std::uint8_t, std::uint8_t, std::uint8_t) override {}
    void copyFrom(const KXImageData &, int, int) override {}

private:
    int myWidth = 0;
    int myHeight = 0;
};

// Reads "W H" as a picture of that size.
class FolivantNodeCoverManager : public KXImageManager {
public:
    KXSharedPtr<KXImageData> createData() const override {
        return KXSharedPtr<KXImageData>(new FolivantNodeCoverData());
    }
    bool convertImageDirect(const std::string &bytes, KXImageData &data) const override {
        int w = 0;
        int h = 0;
        // Both numbers are needed; with fewer the conversion fails and data is left as it was.
        if (std::sscanf(bytes.c_str(), "%d %d", &w, &h) != 2) {
            return false;
        }
        data.init(w, h);
        return true;
    }
};

class FolivantNodeCoverImage : public KXSingleImage {
public:
    explicit FolivantNodeCoverImage(const std::string &size)
        : KXSingleImage("image/auto"), mySize(size) {}
    KXSharedPtr<std::string> stringData() const override {
        return KXSharedPtr<std::string>(new std::string(mySize));
    }

private:
    std::string mySize;
};

class FolivantNodeCoverNode : public FolivantNode {
public:
    static const KXTypeId TYPE_ID;
    FolivantNodeCoverNode(KXBlockTreeNode &parent, const std::string &size)
        : FolivantNode(parent), mySize(size) {}
    const KXTypeId &typeId() const override { return TYPE_ID; }
    const KXResource &resource() const override { return KXResource::resource("libraryView"); }
    // Counts its calls so that the test can tell a kept cover from one extracted again at the next
    // paint. The counter is mutable because this method is const.
    KXSharedPtr<KXImage> extractCoverImage() const override {
        ++extractions;
        return KXSharedPtr<KXImage>(new FolivantNodeCoverImage(mySize));
    }
    std::string title() const override { return "Cover"; }
    mutable int extractions = 0;

private:
    std::string mySize;
};

const KXTypeId FolivantNodeCoverNode::TYPE_ID(&FolivantNode::TYPE_ID);

// Records where and how large pictures are drawn.
class FolivantNodeCoverContext : public LibraryViewTestContext {
public:
    // The y given here is the picture's lower edge, as the name of the field it goes into says.
    void drawScaledImage(int x, int y, const KXImageData &, int w, int h, int type) override {
        drawn.push_back({x, y, w, h, type});
    }
    struct Picture {
        int x, bottom, width, height, type;
    };
    std::vector<Picture> drawn;
};

class FolivantNodeCoverView : public LibraryView {
public:
    using LibraryView::LibraryView;
    // Left empty so that the tree holds just the nodes the test adds.
    void rebuildTree() override {}
};

TEST(FolivantNodeCoverTest, PicturesFitTheCoverBox) {
    // An installed manager stays for the rest of the run, so a second one is not put over it.
    if (!KXImageManager::hasInstance()) {
        KXImageManager::installInstance(new FolivantNodeCoverManager());
    }
    LibraryViewTestLibrary library;
    FolivantNodeCoverContext context;
    FolivantNodeCoverView view(context);
    // The box of a top node for u = 18: x 18, top 9, 60 wide, 81 high.
    const struct {
        // The scale is the smaller of 60 / width and 81 / height. For "20 20" these are 3 and
        // 4.05, so both sides become 60. For "60 100" the height decides: 60 * 81 / 100 is 48.6,
        // rounded to 49. A width of -1 marks a case without a drawing.
        std::string size;
        int width;
        int height;
    } cases[] = {
        {"20 20", 60, 60},   // enlarged by 3
        {"600 800", 60, 80}, // shrunk, 3:4 kept
        {"60 100", 49, 81},  // not enlarged, shrunk to the height
        {"0 10", -1, -1},    // nothing drawn
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        auto *node = new FolivantNodeCoverNode(view.rootNode(), c.size);
        context.drawn.clear();
        node->paint(context, 100);
        // The second paint must draw again but reuse the cover, so one extraction goes with two
        // drawings.
        node->paint(context, 100);
        EXPECT_EQ(1, node->extractions);
        if (c.width < 0) {
            EXPECT_TRUE(context.drawn.empty());
        } else {
            ASSERT_EQ(2u, context.drawn.size());
            EXPECT_EQ(c.width, context.drawn[0].width);
            EXPECT_EQ(c.height, context.drawn[0].height);
            // Centred in the box across. For a width of 49 the spare 11 pixels give 11 / 2 = 5 in
            // whole numbers, so x is 23.
            EXPECT_EQ(18 + (60 - c.width) / 2, context.drawn[0].x);
            // Centred downward too, measured to the lower edge. For a height of 60 that is 100 + 9
            // + 141 / 2 = 179.
            EXPECT_EQ(100 + 9 + (81 + c.height) / 2, context.drawn[0].bottom);
        }
        delete node;
    }
}

} // namespace
