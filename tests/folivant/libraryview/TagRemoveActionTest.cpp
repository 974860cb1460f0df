/*
 * Runs the remove, edit and clone actions for a tag against a one-book library and compares the
 * book's tags afterwards. A scripted manager answers the question box or fills in the dialog, and
 * its logs show what the user was asked. Each case installs its own manager, builds its own
 * library and deletes the manager at the end, so no case sees the tags or logs of another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LibraryViewTestSupport.h"
#include "ScriptedDialogManager.h"
#include "TagCloneAction.h"
#include "TagEditAction.h"
#include "TagRemoveAction.h"

namespace {

std::vector<std::string> tagRemoveActionTestTags(const KXSharedPtr<BookRecord> &book) {
    std::vector<std::string> names;
    for (const KXSharedPtr<TagRecord> &tag : book->tags()) {
        names.push_back(tag->fullName());
    }
    return names;
}

TEST(TagRemoveActionTest, AsksAccordingToTheTagAndRemovesWhatWasChosen) {
    struct Case {
        std::string tag;
        int answer;
        std::string question;
        std::vector<std::string> left;
    };
    // A has the sub-tag A/B and so gets three buttons; C has none and gets two. The same answer
    // therefore differs in effect: 1 removes A together with A/B, but leaves C in place.
    const Case cases[] = {
        {"A", 0, "removeTagBox: thisOnly,withSubtags,cancel", {"A/B", "C"}},
        {"A", 1, "removeTagBox: thisOnly,withSubtags,cancel", {"C"}},
        {"A", 2, "removeTagBox: thisOnly,withSubtags,cancel", {"A", "A/B", "C"}},
        {"C", 0, "removeTagBox: yes,no,", {"A", "A/B"}},
        {"C", 1, "removeTagBox: yes,no,", {"A", "A/B", "C"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag + " " + std::to_string(c.answer));
        ScriptedDialogManager &manager = ScriptedDialogManager::install();
        LibraryViewTestLibrary library;
        library.describe({{"One", {}, "", 0, {"A", "A/B", "C"}}});
        manager.questionAnswer = c.answer;
        TagRemoveAction(TagRecord::getTagByFullName(c.tag)).run();
        // Comparing the whole list also checks that the question was asked exactly once.
        EXPECT_EQ(std::vector<std::string>{c.question}, manager.questions);
        EXPECT_EQ(c.left, tagRemoveActionTestTags(library.find("One")));
        KXDialogManager::deleteInstance();
    }
}

TEST(TagRemoveActionTest, EditAndCloneTakeTheNameTyped) {
    struct Case {
        std::string action; // "edit" or "clone"
        std::string name;   // typed; empty: cancelled
        bool subTags;
        std::vector<std::string> tags;
    };
    // Renaming A to Z with sub-tags turns A/B into Z/B; without them A/B stays. Cloning to K adds
    // K and keeps A.
    const Case cases[] = {
        {"edit", "Z", true, {"C", "Z", "Z/B"}},        {"edit", "Z", false, {"A/B", "C", "Z"}},
        {"clone", "K", false, {"A", "A/B", "C", "K"}}, {"edit", "", true, {"A", "A/B", "C"}},
        {"edit", "A", true, {"A", "A/B", "C"}}, // unchanged
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action + " " + c.name);
        ScriptedDialogManager &manager = ScriptedDialogManager::install();
        LibraryViewTestLibrary library;
        library.describe({{"One", {}, "", 0, {"A", "A/B", "C"}}});
        // Captures the loop's case by reference, which is fine because the script runs inside the
        // action's run() below, while the case is still in scope.
        manager.dialogScript = [&](ScriptedDialog &dialog) {
            EXPECT_EQ(2u, dialog.page().views().size()); // name, with sub-tags
            dialog.page().view(0).shownText = c.name;
            dialog.page().view(1).shownState = c.subTags;
            // An empty name stands for the cancel button, so the values set above must not reach
            // the tag.
            return !c.name.empty();
        };
        const KXSharedPtr<TagRecord> tag = TagRecord::getTagByFullName("A");
        if (c.action == "edit") {
            TagEditAction(tag).run();
        } else {
            TagCloneAction(tag).run();
        }
        std::vector<std::string> tags = tagRemoveActionTestTags(library.find("One"));
        // The expected lists are sorted, so the order in which the action adds tags to the book
        // does not matter.
        std::sort(tags.begin(), tags.end());
        EXPECT_EQ(c.tags, tags);
        EXPECT_EQ(std::vector<std::string>{c.action + "TagDialog"}, manager.dialogKeys);
        KXDialogManager::deleteInstance();
    }
}

} // namespace
