/*
 * Drives a KXSelectionDialog with no real window. Two fake tree handlers and a fake dialog write
 * into one Log owned by the test, so a single comparison checks which virtual calls happen and in
 * what order across the objects. The open handler answers accept for leaves, while the action
 * handler answers processNode and acceptState, and the tests pin down where the dialog treats the
 * two kinds differently. Refreshes depend on the handler's update flags, which update() clears
 * once it has acted on them. The log must outlive the handlers and dialogs, since they hold it by
 * reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KXSelectionDialog.h"
#include "KXTreeActionHandler.h"
#include "KXTreeOpenHandler.h"

namespace {

using Log = std::vector<std::string>;

// The row text comes from the id, so node("leaf", false) is displayed as "leaf row".
KXSharedPtr<KXTreeNodeInfo> node(const std::string &id, bool folder) {
    return KXSharedPtr<KXTreeNodeInfo>(new KXTreeNodeInfo(id, id + " row", "icon", folder));
}

// Handlers over a list of rows; they log what the dialog asks of them.
class TestOpenHandler : public KXTreeOpenHandler {
public:
    explicit TestOpenHandler(Log &log) : myLog(log) {}
    std::string stateDisplayName() const override { return "/books"; }
    const std::vector<KXSharedPtr<KXTreeNodeInfo>> &subnodes() const override { return nodes; }
    int selectedIndex() const override { return selected; }
    void changeFolder(const KXTreeNodeInfo &folder) override {
        // A new folder: the old rows (the activated one among them) go
        // before the node is read.
        nodes = {node("inner", false)};
        // The rows are already gone here, so reading the id works only while the caller holds its
        // own reference to the node.
        myLog.push_back("changeFolder " + folder.id());
        // Makes the dialog's next update() refresh the state line, the list and the selection.
        setUpdateFlags(UpdateAll);
    }
    // One accepted id is enough to show both outcomes: true closes the dialog, false leaves it
    // open.
    bool accept(const KXTreeNodeInfo &leaf) override {
        myLog.push_back("accept " + leaf.id());
        return leaf.id() == "good";
    }

    std::vector<KXSharedPtr<KXTreeNodeInfo>> nodes;
    int selected = 0;

private:
    Log &myLog;
};

class TestActionHandler : public KXTreeActionHandler {
public:
    explicit TestActionHandler(Log &log) : myLog(log) {}
    std::string stateDisplayName() const override { return "state"; }
    const std::vector<KXSharedPtr<KXTreeNodeInfo>> &subnodes() const override { return nodes; }
    int selectedIndex() const override { return selected; }
    // Unlike the open handler's version, this sets no update flags and keeps its rows.
    void changeFolder(const KXTreeNodeInfo &folder) override {
        myLog.push_back("changeFolder " + folder.id());
    }
    bool processNode(const KXTreeNodeInfo &leaf) override {
        myLog.push_back("process " + leaf.id());
        return true;
    }
    bool acceptState(const std::string &state) override {
        myLog.push_back("acceptState " + state);
        return state == "done";
    }

    std::vector<KXSharedPtr<KXTreeNodeInfo>> nodes;
    int selected = 0;

private:
    Log &myLog;
};

// Turns each drawing or closing request into a log entry. The tests call update(), runNode() and
// runState() themselves, so run() has no loop.
class TestSelectionDialog : public KXSelectionDialog {
public:
    TestSelectionDialog(KXTreeHandler &handler, Log &log)
        : KXSelectionDialog(handler), myLog(log) {}
    bool run() override { return false; }
    void exitDialog() override { myLog.push_back("exit"); }
    void updateStateLine() override {
        myLog.push_back("stateLine " + handler().stateDisplayName());
    }
    void updateList() override { myLog.push_back("list"); }
    void selectItem(int index) override { myLog.push_back("select " + std::to_string(index)); }

private:
    Log &myLog;
};

TEST(KXSelectionDialogTest, UpdatePerformsThePendingRefreshesInOrder) {
    Log log;
    TestOpenHandler handler(log);
    handler.nodes = {node("a", false)};
    // A new handler starts with everything pending, so the first update() is a full refresh
    // without any setUpdateFlags call.
    EXPECT_EQ(handler.updateFlags(), KXTreeHandler::UpdateAll);
    TestSelectionDialog dialog(handler, log);
    dialog.update();
    EXPECT_EQ(log, (Log{"stateLine /books", "list", "select 0"}));
    EXPECT_EQ(handler.updateFlags(), 0u);

    log.clear();
    // 5 is the bits 1 and 4. The state line and the selection are refreshed and the list is left
    // alone.
    handler.setUpdateFlags(5);
    dialog.update();
    EXPECT_EQ(log, (Log{"stateLine /books", "select 0"}));
    EXPECT_EQ(handler.updateFlags(), 0u);
    log.clear();
    dialog.update();
    EXPECT_TRUE(log.empty());
}

TEST(KXSelectionDialogTest, SelectionFallsBackToTheFirstRowOnlyForOpenHandlers) {
    // An empty string means that no select call is expected. With 3 rows the valid indexes are 0
    // to 2, so 3 and -1 are both out of range: an open handler falls back to row 0, another
    // handler selects nothing. With no rows there is no row 0 to fall back to.
    struct Case {
        int rows;
        int selected;
        const char *open;   // what an open handler selects
        const char *action; // what another handler selects
    };
    const Case cases[] = {
        {3, 1, "select 1", "select 1"},
        {3, 2, "select 2", "select 2"},
        {3, 3, "select 0", ""},
        {3, -1, "select 0", ""},
        {0, 0, "", ""},
        {0, -1, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, index " + std::to_string(c.selected));
        Log log;
        TestOpenHandler open(log);
        TestActionHandler action(log);
        for (int i = 0; i < c.rows; ++i) {
            open.nodes.push_back(node("n" + std::to_string(i), false));
            action.nodes.push_back(node("n" + std::to_string(i), false));
        }
        open.selected = action.selected = c.selected;
        TestSelectionDialog(open, log).updateSelection();
        EXPECT_EQ(log, *c.open != '\0' ? Log{c.open} : Log{});
        log.clear();
        TestSelectionDialog(action, log).updateSelection();
        EXPECT_EQ(log, *c.action != '\0' ? Log{c.action} : Log{});
    }
}

TEST(KXSelectionDialogTest, ActivatingNodesEntersFoldersAndAcceptsLeaves) {
    Log log;
    TestOpenHandler handler(log);
    handler.nodes = {node("..", true), node("bad", false), node("good", false)};
    TestSelectionDialog dialog(handler, log);
    // Clears the flags a new handler starts with, so the refreshes logged below come from
    // changeFolder's own setUpdateFlags.
    handler.setUpdateFlags(0);

    dialog.runNode(KXSharedPtr<KXTreeNodeInfo>());
    EXPECT_TRUE(log.empty());
    // The folder's row is among those the handler drops while it changes
    // folder.
    dialog.runNode(handler.nodes[0]);
    EXPECT_EQ(log, (Log{"changeFolder ..", "stateLine /books", "list", "select 0"}));
    log.clear();
    // changeFolder left a single "inner" row, so the leaves are set up again.
    handler.nodes = {node("bad", false), node("good", false)};
    dialog.runNode(handler.nodes[0]);
    EXPECT_EQ(log, Log{"accept bad"});
    log.clear();
    dialog.runNode(handler.nodes[1]);
    EXPECT_EQ(log, (Log{"accept good", "exit"}));
    log.clear();
    // An open handler has no states to accept, so even "done" is ignored.
    dialog.runState("done");
    EXPECT_TRUE(log.empty());
}

TEST(KXSelectionDialogTest, OtherHandlersWorkOnLeavesAndCloseOnAcceptedStates) {
    Log log;
    TestActionHandler handler(log);
    handler.nodes = {node("dir", true), node("leaf", false)};
    handler.setUpdateFlags(KXTreeHandler::UpdateList);
    TestSelectionDialog dialog(handler, log);
    // The node is processed first, then the one pending flag gives one "list" entry.
    dialog.runNode(handler.nodes[1]);
    EXPECT_EQ(log, (Log{"process leaf", "list"}));
    log.clear();
    // The previous update cleared the list flag and this changeFolder sets none, so no refresh
    // follows.
    dialog.runNode(handler.nodes[0]);
    EXPECT_EQ(log, Log{"changeFolder dir"});
    log.clear();
    dialog.runState("not yet");
    dialog.runState("done");
    EXPECT_EQ(log, (Log{"acceptState not yet", "acceptState done", "exit"}));
    const KXTreeNodeInfo &info = *handler.nodes[1];
    EXPECT_EQ(info.displayName(), "leaf row");
    EXPECT_EQ(info.pixmapName(), "icon");
    EXPECT_FALSE(info.isFolder());
}

} // namespace
