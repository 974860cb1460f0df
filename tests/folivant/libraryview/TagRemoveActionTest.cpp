#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryViewTestSupport.h"
#include "ScriptedDialogManager.h"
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
        EXPECT_EQ(std::vector<std::string>{c.question}, manager.questions);
        EXPECT_EQ(c.left, tagRemoveActionTestTags(library.find("One")));
        KXDialogManager::deleteInstance();
    }
}

} // namespace
