/*
 * Lays out and paints one block of the library trees and handles its presses. All measures come
 * from geometry(), fed with a unit derived from the font height and with the node's depth, so
 * painting, height and press areas agree. paint() creates the actions on its first run, then draws
 * cover, title, summary and action labels, registering a hyperlink for each visible label. The
 * cover is fetched once per node and kept.
 */
#include "FolivantNode.h"

#include <algorithm>
#include <map>

#include "FVTextStyle.h"
#include "KXBlockTreeView.h"
#include "KXFileImage.h"
#include "KXImageData.h"
#include "KXImageManager.h"
#include "KXLibrary.h"
#include "KXPaintContext.h"
#include "KXResource.h"
#include "LibraryViewHooks.h"

const KXTypeId FolivantNode::TYPE_ID(&KXBlockTreeNode::TYPE_ID);

FolivantNode::FolivantNode(KXBlockTreeNode &parent, std::size_t index)
    : KXBlockTreeNode(parent, index) {}

FolivantNode::~FolivantNode() = default;

// Multiplication comes before division so that integer rounding costs less than a pixel. For u =
// 14 and d = 1 the cover starts at 14 and is 47 wide and 63 high, the text starts at 70, and the
// height is 77, or 91 with an auxiliary row. One more level of depth shifts cover and text by 3u,
// here 42.
FolivantNode::Geometry FolivantNode::geometry(int u, int d) {
    Geometry g;
    g.coverLeft = u * (3 * d - 2);
    g.coverTop = u / 2;
    g.coverHeight = 9 * u / 2;
    g.coverWidth = 3 * g.coverHeight / 4;
    g.textLeft = u * (3 * d + 2);
    g.titleBaseline = 2 * u;
    g.summaryBaseline = 13 * u / 4;
    g.mainBaseline = 9 * u / 2;
    g.auxiliaryBaseline = 11 * u / 2;
    g.height = 11 * u / 2;
    g.tallHeight = 13 * u / 2;
    return g;
}

int FolivantNode::unitSize(KXPaintContext &context) {
    const FVTextStyle &style = FVTextStyle::instance();
    context.setFont(style.fontFamily(), style.fontSize(), style.bold(), style.italic());
    // Two thirds of the line height, rounded up: a height of 20 gives 42 / 3 = 14.
    return (2 * context.stringHeight() + 2) / 3;
}

int FolivantNode::height(KXPaintContext &context) const {
    const Geometry g = geometry(unitSize(context), depth());
    for (const ActionEntry &entry : myActions) {
        // Hidden auxiliary actions take no room; one visible one is enough for the taller block.
        if (entry.auxiliary && entry.action->isVisible()) {
            return g.tallHeight;
        }
    }
    return g.height;
}

void FolivantNode::initActions() {}

bool FolivantNode::isHighlighted() const {
    return false;
}

void FolivantNode::registerAction(const KXSharedPtr<KXRunnableWithKey> &action, bool auxiliary) {
    // Null actions are dropped here, which lets height() use the entries without a test.
    if (!action.isNull()) {
        myActions.push_back(ActionEntry{action, auxiliary});
    }
}

void FolivantNode::registerExpandTreeAction() {
    registerAction(KXSharedPtr<KXRunnableWithKey>(new ExpandTreeAction(*this)), false);
}

void FolivantNode::paint(KXPaintContext &context, int vOffset) {
    // Actions are made at the first paint and not in the constructor, because a virtual call from
    // a base constructor would not reach the derived initActions().
    if (!myActionsInitialized) {
        initActions();
        myActionsInitialized = true;
    }
    // drawAction() adds the links anew at each paint; without this the old ones would pile up at
    // outdated places.
    removeAllHyperlinks();
    drawCover(context, vOffset);

    const FVTextStyle &style = FVTextStyle::instance();
    const int u = unitSize(context);
    const Geometry g = geometry(u, depth());
    const KXColor textColor =
        LibraryViewHooks::colorByName(isHighlighted() ? "highlightedText" : "Text");
    const std::string titleText = title();
    context.setColor(textColor, KXPaintContext::SOLID_LINE);
    context.setFont(style.fontFamily(), style.fontSize(), style.bold(), style.italic());
    context.drawString(g.textLeft, vOffset + g.titleBaseline, titleText.data(),
                       static_cast<int>(titleText.size()), false);

    const std::string summaryText = summary();
    if (!summaryText.empty()) {
        context.setColor(textColor, KXPaintContext::SOLID_LINE);
        context.setFont(style.fontFamily(), 2 * style.fontSize() / 3, style.bold(), style.italic());
        context.drawString(g.textLeft, vOffset + g.summaryBaseline, summaryText.data(),
                           static_cast<int>(summaryText.size()), false);
    }

    // Each row has its own running offset, which drawAction() moves past the label it drew.
    int mainOffset = 0;
    int auxiliaryOffset = 0;
    for (const ActionEntry &entry : myActions) {
        drawAction(context, vOffset, u, entry, entry.auxiliary ? auxiliaryOffset : mainOffset);
    }
}

void FolivantNode::drawAction(KXPaintContext &context, int vOffset, int u, const ActionEntry &entry,
                              int &offset) {
    // Returning before the offset moves means a hidden action leaves no gap in its row.
    if (entry.action.isNull() || !entry.action->isVisible()) {
        return;
    }
    const FVTextStyle &style = FVTextStyle::instance();
    const Geometry g = geometry(u, depth());
    const int top = entry.auxiliary ? g.auxiliaryBaseline : g.mainBaseline;
    const int x = g.textLeft + offset;
    context.setColor(LibraryViewHooks::colorByName("internal"), KXPaintContext::SOLID_LINE);
    // For a font size of 30 the main labels get 20 and the auxiliary ones 14. The font must be set
    // before the label is measured below.
    context.setFont(style.fontFamily(),
                    entry.auxiliary ? 7 * style.fontSize() / 15 : 2 * style.fontSize() / 3,
                    style.bold(), style.italic());
    const std::string label = entry.action->text(resource());
    const int w = context.stringWidth(label.data(), static_cast<int>(label.size()), false);
    const int h = context.stringHeight();
    context.drawString(x, vOffset + top, label.data(), static_cast<int>(label.size()), false);
    // The press area is given relative to the block, without vOffset, unlike the drawn text. The
    // top is held at 0 because a negative value would wrap to a huge one in the unsigned cast.
    addHyperlink(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(std::max(top - h, 0)),
                 static_cast<std::uint32_t>(x + w), static_cast<std::uint32_t>(top), entry.action);
    offset += w + 4 * context.spaceWidth();
}

KXSharedPtr<KXImage> FolivantNode::coverImage() const {
    // A separate flag, not a null test, marks the cache as filled, so a null result is not asked
    // for again.
    if (!myCoverCached) {
        myCachedCover = extractCoverImage();
        myCoverCached = true;
    }
    return myCachedCover;
}

void FolivantNode::drawCover(KXPaintContext &context, int vOffset) {
    const KXSharedPtr<KXImage> image = coverImage();
    if (image.isNull() || !KXImageManager::hasInstance()) {
        return;
    }
    const KXSharedPtr<KXImageData> data = KXImageManager::Instance().imageData(*image);
    if (data.isNull()) {
        return;
    }
    const Geometry g = geometry(unitSize(context), depth());
    const int boxH = g.coverHeight;
    const int boxW = g.coverWidth;
    const int iw = data->width();
    const int ih = data->height();
    if (iw <= 0 || ih <= 0) {
        return;
    }
    // Small images grow by whole factors only. In a box of 67 by 90, a 30 by 40 image gets min(2,
    // 2) = 2 and becomes 60 by 80. A larger image gets 0, raised to 1, and is then shrunk below to
    // fit.
    int k = std::min(boxW / iw, boxH / ih);
    if (k == 0) {
        k = 1;
    }
    int w = k * iw;
    int h = k * ih;
    if (w > boxW || h > boxH) {
        w = KXPaintContext::imageWidth(*data, boxW, boxH, KXPaintContext::SCALE_KEEP_SIZE);
        h = KXPaintContext::imageHeight(*data, boxW, boxH, KXPaintContext::SCALE_KEEP_SIZE);
    }
    const int boxTop = vOffset + g.coverTop;
    // The image is centred in the box, and the y passed is its bottom edge: with a box of 90 and a
    // height of 80 it lies 85 below the box top, leaving 5 on either side.
    context.drawScaledImage(g.coverLeft + (boxW - w) / 2, boxTop + (boxH + h) / 2, *data, w, h,
                            KXPaintContext::SCALE_FIT_TO_BOX);
}

// Joins the first three child titles; five children A to E give "A, B, C, ...". The cast requires
// every child to be a FolivantNode.
std::string FolivantNode::summary() const {
    std::string result;
    const std::vector<KXBlockTreeNode *> &nodes = children();
    const std::size_t shown = std::min<std::size_t>(nodes.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) {
            result += ", ";
        }
        const auto *node = static_cast<const FolivantNode *>(nodes[i]);
        result += node->title();
    }
    if (nodes.size() > 3) {
        result += ", ...";
    }
    return result;
}

KXSharedPtr<KXImage> FolivantNode::defaultCoverImage(const std::string &fileName) {
    static std::map<std::string, KXSharedPtr<KXImage>> covers;
    // A reference to the map's slot, so the assignment below fills the cache shared by all nodes.
    KXSharedPtr<KXImage> &image = covers[fileName];
    if (image.isNull()) {
        image = KXSharedPtr<KXImage>(
            new KXFileImage("image/auto", KXLibrary::ApplicationImageDirectory +
                                              KXLibrary::FileNameDelimiter + fileName));
    }
    return image;
}

void FolivantNode::expandOrCollapseSubtree() {
    if (isOpen()) {
        open(false);
        return;
    }
    if (children().empty()) {
        return;
    }
    open(true);
    KXBlockTreeView &tree = view();
    if (tree.visibilityMode(this) == KXBlockTreeView::INVISIBLE) {
        return;
    }
    const KXBlockTreeNode *last = children().back();
    // Scrolls down node by node until the last child is fully visible. It stops once this node is
    // at the top, so that opening a long list does not push the node itself out of view.
    while (tree.visibilityMode(last) != KXBlockTreeView::VISIBLE &&
           tree.firstVisibleNode() != this && tree.firstVisibleNode() != nullptr) {
        KXBlockTreeNode *next = tree.firstVisibleNode()->next();
        if (next == nullptr) {
            break;
        }
        tree.setFirstVisibleNode(next);
    }
}

void FolivantNode::ExpandTreeAction::run() {
    myNode.expandOrCollapseSubtree();
    LibraryViewHooks::refresh();
}

// The key names what the next press will do, so it changes with the open state.
std::string FolivantNode::ExpandTreeAction::key() const {
    return myNode.isOpen() ? "collapseTree" : "expandTree";
}
