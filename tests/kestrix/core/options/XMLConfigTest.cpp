/*
 * Tests the XML store itself: which files it reads and in what order, how it counts changes, and
 * what its two kinds of save write. Constructing an XMLConfig loads the default files, then the
 * user's files, then config.changes, later ones overriding earlier ones. saveDelta writes the
 * pending changes to config.changes, while saveAll rewrites the files of the changed categories
 * and removes config.changes. Most tests write files into temporary folders, load a store, and
 * compare lookups, counts and the files left on disk; to imitate a restart they destroy the store
 * and load another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "ConfigTestFolders.h"
#include "KXOptionCategory.h"
#include "KXRunnable.h"
#include "XMLConfig.h"

namespace {

class XMLConfigTest : public testing::Test {
protected:
    // All reading happens in the constructor, so a test must write its files before calling this.
    // The caller owns the store, and letting it go out of scope ends one program run.
    std::unique_ptr<XMLConfig> load() { return std::unique_ptr<XMLConfig>(new XMLConfig()); }

    ConfigTestFolders myFolders;
};

// A named object rather than a literal, because some tests compare its address with that of the
// returned reference.
const std::string XMLConfigMissing = "missing";

TEST_F(XMLConfigTest, SourcesOverrideEachOtherInLoadingOrder) {
    // B, C and D start out the same here, and each is then overridden by a different later source:
    // framework file, user file and changes file.
    myFolders.writeApplicationDefaults(configXml(
        "<group name=\"A\"><option name=\"B\" value=\"app\"/><option name=\"C\" value=\"app\"/>"
        "<option name=\"D\" value=\"app\"/></group>\n"));
    myFolders.writeFrameworkDefaults(
        configXml("<group name=\"A\"><option name=\"B\" value=\"framework\"/></group>\n"));
    myFolders.writeUserFile("ui.xml",
                            configXml("<group name=\"A\"><option name=\"C\" value=\"user\"/>"
                                      "<option name=\"E\" value=\"e\"/></group>\n"));
    // Extensions are compared without regard to case, so this file is read, while the .txt file
    // below is not, whatever it contains.
    myFolders.writeUserFile(
        "Notes.XML", configXml("<group name=\"N\"><option name=\"x\" value=\"1\"/></group>\n"));
    myFolders.writeUserFile(
        "ignored.txt", configXml("<group name=\"N\"><option name=\"y\" value=\"1\"/></group>\n"));
    // Makes a folder whose name ends in .xml. It must not be taken for an option file or searched:
    // group S is absent from the list further down.
    ConfigTestFolders::write(myFolders.user("sub.xml/ui.xml"), configXml("<group name=\"S\"/>"));
    const std::string packed =
        configXml("<group name=\"Z\"><option name=\"z\" value=\"gz\"/></group>\n");
    // Written through zlib, since the store must also read a compressed option file.
    gzFile gz = gzopen(myFolders.user("state.xml.gz").c_str(), "wb");
    ASSERT_NE(gz, nullptr);
    gzwrite(gz, packed.data(), static_cast<unsigned>(packed.size()));
    gzclose(gz);
    // In the changes file an option with a value is a set, and one without a value attribute, like
    // E, is a removal.
    myFolders.writeUserFile(
        "config.changes",
        configXml("<group name=\"A\"><option name=\"D\" value=\"changed\" category=\"ui\"/>"
                  "<option name=\"E\"/></group>\n"));

    const auto config = load();
    EXPECT_EQ(config->getValue("A", "B", XMLConfigMissing), "framework");
    EXPECT_EQ(config->getDefaultValue("A", "B", XMLConfigMissing), "framework");
    EXPECT_EQ(config->getValue("A", "C", XMLConfigMissing), "user");
    // Defaults are kept apart from user values, so the user's override of C leaves its default at
    // "app".
    EXPECT_EQ(config->getDefaultValue("A", "C", XMLConfigMissing), "app");
    EXPECT_EQ(config->getValue("A", "D", XMLConfigMissing), "changed");
    // ui.xml gave E a value, but the changes file is read after it and its removal wins.
    EXPECT_EQ(config->getValue("A", "E", XMLConfigMissing), XMLConfigMissing);
    EXPECT_EQ(config->getValue("N", "x", XMLConfigMissing), "1");
    EXPECT_EQ(config->getValue("N", "y", XMLConfigMissing), XMLConfigMissing);
    EXPECT_EQ(config->getValue("Z", "z", XMLConfigMissing), "gz");
    std::vector<std::string> groups;
    config->listGroups(groups);
    EXPECT_EQ(groups, (std::vector<std::string>{"A", "N", "Z"}));
    // Only the changes file is recorded: a set and a removal.
    EXPECT_EQ(config->changeCount(), 2);
    EXPECT_FALSE(config->isSaved());

    // The removal of E marked "ui" changed: a full save rewrites ui.xml
    // without it, keeps Notes.XML as it was and drops the changes file.
    const std::string notes = ConfigTestFolders::read(myFolders.user("Notes.XML"));
    config->saveAll();
    // D lands here because its change names category ui. B is left out, as its value comes from
    // the default files alone.
    EXPECT_EQ(
        ConfigTestFolders::read(myFolders.user("ui.xml")),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n  <group name=\"A\">\n"
        "    <option name=\"C\" value=\"user\"/>\n    <option name=\"D\" value=\"changed\"/>\n"
        "  </group>\n</config>\n");
    EXPECT_EQ(ConfigTestFolders::read(myFolders.user("Notes.XML")), notes);
    EXPECT_FALSE(ConfigTestFolders::exists(myFolders.user("config.changes")));
    EXPECT_EQ(config->changeCount(), 0);
}

// getValue and getDefaultValue return a reference, and for an absent option that is the very
// object passed as fallback. A caller that passes a temporary may therefore not keep the reference
// beyond the full expression.
TEST_F(XMLConfigTest, LookupsOfMissingOptionsReturnTheCallersObject) {
    myFolders.writeApplicationDefaults(
        configXml("<group name=\"A\"><option name=\"B\" value=\"file\"/></group>\n"));
    const auto config = load();
    EXPECT_EQ(&config->getValue("X", "B", XMLConfigMissing), &XMLConfigMissing);
    EXPECT_EQ(&config->getValue("A", "X", XMLConfigMissing), &XMLConfigMissing);
    EXPECT_EQ(&config->getDefaultValue("A", "X", XMLConfigMissing), &XMLConfigMissing);

    EXPECT_EQ(config->getValue("A", "B", XMLConfigMissing), "file");
    config->unsetValue("A", "B");
    // Removing the option hides the default from getValue as well; only getDefaultValue still
    // reports it.
    EXPECT_EQ(&config->getValue("A", "B", XMLConfigMissing), &XMLConfigMissing);
    EXPECT_EQ(config->getDefaultValue("A", "B", XMLConfigMissing), "file");
}

TEST_F(XMLConfigTest, ChangesAreCountedOncePerOption) {
    myFolders.writeApplicationDefaults(
        configXml("<group name=\"G\"><option name=\"a\" value=\"1\" category=\"ui\"/>"
                  "<option name=\"b\" value=\"2\" category=\"ui\"/><option name=\"c\" value=\"3\" "
                  "category=\"state\"/></group>\n"));
    const auto config = load();
    EXPECT_EQ(config->changeCount(), 0);
    EXPECT_TRUE(config->isSaved());

    config->setValue("G", "a", "1", "ui"); // the stored value: nothing happens
    EXPECT_EQ(config->changeCount(), 0);
    EXPECT_TRUE(config->isSaved());

    // The value is the same, but the option now belongs in another file, so it counts as a change.
    config->setValue("G", "a", "1", "options"); // re-filed under another category
    EXPECT_EQ(config->changeCount(), 1);
    EXPECT_FALSE(config->isSaved());

    config->setValue("N", "x", "1", "ui"); // set, remove, set again: one change
    config->unsetValue("N", "x");
    config->setValue("N", "x", "2", "ui");
    // One change for a and one for x: an option counts once however often it is altered.
    EXPECT_EQ(config->changeCount(), 2);
    config->unsetValue("N", "x");
    config->unsetValue("N", "x"); // already gone: nothing recorded
    EXPECT_EQ(config->changeCount(), 2);

    config->unsetValue("XMLConfigMissing", "x"); // creates no group
    std::vector<std::string> groups;
    config->listGroups(groups);
    EXPECT_EQ(groups, (std::vector<std::string>{"G", "N"})); // N is empty but listed

    // UnknownCategory stands for a caller that doesn't know where the option belongs, so an option
    // that has a category isn't moved.
    config->setValue("G", "b", "5", XMLConfig::UnknownCategory); // keeps category ui
    config->setValue("G", "z", "5", XMLConfig::UnknownCategory); // new: filed under it
    // The four are a, b and z in G and x in N.
    EXPECT_EQ(config->changeCount(), 4);

    config->removeGroup("G"); // a (pending set) cancels; b, c and z are new
    // Of the four options in G only c had no change before, so the count rises by one.
    EXPECT_EQ(config->changeCount(), 5);
    EXPECT_EQ(config->getValue("G", "a", XMLConfigMissing), XMLConfigMissing);
    // Removing a group takes its values, not what the default files declared.
    EXPECT_EQ(config->getDefaultValue("G", "a", XMLConfigMissing), "1");
}

TEST_F(XMLConfigTest, ListsAppendInByteOrder) {
    myFolders.writeApplicationDefaults(configXml(
        "<group name=\"b\"><option name=\"a\" value=\"1\"/><option name=\"B\" value=\"1\"/>"
        "</group><group name=\"B\"/><group name=\"a\"/>\n"));
    const auto config = load();
    // The list starts with an entry to show that the calls append and don't clear it. In byte
    // order capitals come first: B is 0x42, a is 0x61.
    std::vector<std::string> names = {"first"};
    config->listGroups(names);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "B", "a", "b"}));
    names = {"first"};
    config->listOptionNames("b", names);
    // An unknown group adds nothing and is no error.
    config->listOptionNames("none", names);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "B", "a"}));
}

TEST_F(XMLConfigTest, ReaderRulesForElementsAndAttributes) {
    // Each oddity tests one rule: an option ahead of any group, one without a name, an element
    // name in the wrong case, a group without a name, and an unknown element around an option.
    myFolders.writeUserFile(
        "ui.xml", configXml("<option name=\"before\" value=\"1\"/>"
                            "<group name=\"A\"><option name=\"empty\" value=\"\"/>"
                            "<option value=\"noname\"/><Option name=\"case\" value=\"1\"/>"
                            "</group><group><option name=\"later\" value=\"1\"/></group>"
                            "<other><option name=\"nested\" value=\"1\"/></other>\n"));
    myFolders.writeUserFile(
        "config.changes",
        configXml("<group name=\"U\"><option name=\"new\" value=\"1\"/></group>\n"));
    const auto config = load();
    // An empty value is still a value; in the changes file only a missing value attribute means
    // removal.
    EXPECT_EQ(config->getValue("A", "empty", XMLConfigMissing), "");
    EXPECT_EQ(config->getValue("A", "case", XMLConfigMissing), XMLConfigMissing);
    // Nesting is not checked: options belong to the last named group.
    EXPECT_EQ(config->getValue("A", "later", XMLConfigMissing), "1");
    EXPECT_EQ(config->getValue("A", "nested", XMLConfigMissing), "1");
    std::vector<std::string> groups;
    config->listGroups(groups);
    // The option ahead of the first group left no trace, not even a group with an empty name.
    EXPECT_EQ(groups, (std::vector<std::string>{"A", "U"}));
    // A changes-file option without category is filed under ".unknown.",
    // which a full save writes to a file of that name.
    config->saveAll();
    // The file name is the category plus ".xml", which gives the two dots in a row.
    EXPECT_NE(ConfigTestFolders::read(myFolders.user(".unknown..xml")).find("name=\"new\""),
              std::string::npos);
}

TEST_F(XMLConfigTest, ChangesFileCategoryMustBeKnown) {
    const std::string &registered = KXOptionCategory::registerCategory("books");
    EXPECT_EQ(registered, "books");
    // A name with path characters is refused, and the answer is None itself, so callers can
    // compare addresses.
    EXPECT_EQ(&KXOptionCategory::registerCategory("../books"), &KXOptionCategory::None);
    myFolders.writeUserFile("ui.xml",
                            configXml("<group name=\"A\"><option name=\"kept\" value=\"ui\"/>"
                                      "</group>\n"));
    // A category becomes part of a file name when saving, so a change with an unregistered one is
    // dropped on loading. For "kept" this means that the value from ui.xml stays in force.
    myFolders.writeUserFile(
        "config.changes", configXml("<group name=\"A\">"
                                    "<option name=\"evil\" value=\"1\" category=\"../../escaped\"/>"
                                    "<option name=\"colon\" value=\"1\" category=\"a.zip:b\"/>"
                                    "<option name=\"kept\" value=\"1\" category=\"../x\"/>"
                                    "<option name=\"known\" value=\"1\" category=\"state\"/>"
                                    "<option name=\"book\" value=\"1\" category=\"books\"/>"
                                    "<option name=\"unknown\" value=\"1\" category=\".unknown.\"/>"
                                    "</group>\n"));
    const auto config = load();
    EXPECT_EQ(config->getValue("A", "evil", XMLConfigMissing), XMLConfigMissing);
    EXPECT_EQ(config->getValue("A", "colon", XMLConfigMissing), XMLConfigMissing);
    EXPECT_EQ(config->getValue("A", "kept", XMLConfigMissing), "ui");
    EXPECT_EQ(config->getValue("A", "known", XMLConfigMissing), "1");
    EXPECT_EQ(config->getValue("A", "book", XMLConfigMissing), "1");
    EXPECT_EQ(config->getValue("A", "unknown", XMLConfigMissing), "1");
    // The changes to known, book and unknown were taken over; the three with refused categories
    // don't count.
    EXPECT_EQ(config->changeCount(), 3);

    // A category that a caller hands over is checked before it names a file.
    config->setValue("A", "outside", "1", "../outside");
    config->setValue("A", "member", "1", "x.zip:y");
    config->saveAll();
    EXPECT_FALSE(ConfigTestFolders::exists(myFolders.root() + "/outside.xml"));
    EXPECT_FALSE(ConfigTestFolders::exists(myFolders.user("x.zip")));
    // Refused categories don't stop the save: the changes under valid ones still reach their
    // files.
    EXPECT_TRUE(ConfigTestFolders::exists(myFolders.user("state.xml")));
    EXPECT_TRUE(ConfigTestFolders::exists(myFolders.user("books.xml")));
}

TEST_F(XMLConfigTest, SavedChangesSurviveAReload) {
    {
        const auto config = load();
        config->setValue("A", "B", "1", "ui");
        config->setValue("A", "C", "old", "ui");
        // Writes B and C to ui.xml and resets the changes, so the delta save below holds just the
        // three changes that follow.
        config->saveAll();
        config->setValue("A", "B", "2", "ui");
        // C is in ui.xml by now, so the removal must be recorded, or a reload would bring the old
        // value back.
        config->unsetValue("A", "C");
        config->setValue("Z", "Q", "q", "state");
        config->saveDelta();
        EXPECT_TRUE(config->isSaved());
    }
    // Only the changes are written. Each set carries its category, so a later full save knows the
    // file, and the removed C has neither value nor category.
    EXPECT_EQ(ConfigTestFolders::read(myFolders.user("config.changes")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n  <group name=\"A\">\n"
              "    <option name=\"B\" value=\"2\" category=\"ui\"/>\n    <option name=\"C\"/>\n"
              "  </group>\n  <group name=\"Z\">\n    <option name=\"Q\" value=\"q\" "
              "category=\"state\"/>\n  </group>\n</config>\n");
    {
        const auto config = load();
        EXPECT_EQ(config->getValue("A", "B", XMLConfigMissing), "2");
        EXPECT_EQ(config->getValue("A", "C", XMLConfigMissing), XMLConfigMissing);
        EXPECT_EQ(config->getValue("Z", "Q", XMLConfigMissing), "q");
        // Changes read from config.changes count as pending again, because the files of their
        // categories don't contain them yet.
        EXPECT_EQ(config->changeCount(), 3);
        // Merges the changes into ui.xml and state.xml; config.changes has then done its work and
        // is deleted.
        config->saveAll();
        EXPECT_FALSE(ConfigTestFolders::exists(myFolders.user("config.changes")));
    }
    EXPECT_EQ(ConfigTestFolders::read(myFolders.user("ui.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n  <group name=\"A\">\n"
              "    <option name=\"B\" value=\"2\"/>\n  </group>\n</config>\n");
    const auto config = load();
    EXPECT_EQ(config->getValue("A", "B", XMLConfigMissing), "2");
    EXPECT_EQ(config->getValue("Z", "Q", XMLConfigMissing), "q");
    // With everything in the category files a fresh load has nothing pending.
    EXPECT_EQ(config->changeCount(), 0);
}

TEST_F(XMLConfigTest, EscapedNamesAndValuesSurviveAReload) {
    // Each text serves as group name and as part of an option name and value, so all three
    // attributes are tested. The length 8 is given because the text contains a NUL byte, at which
    // a plain C string would end. The empty text makes a group with an empty name, which has to
    // survive too.
    const std::vector<std::string> texts = {"a&b<c>\"d'e",
                                            "back\\slash",
                                            "caf\xC3\xA9",
                                            "caf\xC3\xA9<",
                                            "line\nfeed\ttab\rcr",
                                            "bad\xC3(utf8",
                                            "\xEF\xBF\xBF",
                                            "\xED\xA0\x80",
                                            std::string("nul\0byte", 8),
                                            "",
                                            "\x7F\xFF",
                                            "plain"};
    {
        const auto config = load();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            config->setValue(texts[i], "name" + texts[i], "value" + texts[i], "ui");
        }
        // This round goes through config.changes. The next one reads it back and saves in full, so
        // the last check reads the same texts from ui.xml.
        config->saveDelta();
    }
    {
        const auto config = load();
        for (const std::string &text : texts) {
            EXPECT_EQ(config->getValue(text, "name" + text, XMLConfigMissing), "value" + text);
        }
        config->saveAll();
    }
    const auto config = load();
    for (const std::string &text : texts) {
        EXPECT_EQ(config->getValue(text, "name" + text, XMLConfigMissing), "value" + text);
    }
}

TEST_F(XMLConfigTest, SaveTaskChoosesTheSaveByTheChangeCount) {
    const auto config = load();
    // 499 changes are the most that still get a delta save; the 500th, added below, makes the task
    // save in full.
    for (int i = 0; i < 499; ++i) {
        config->setValue("G", std::to_string(i), "v", "ui");
    }
    config->saveTask()->run();
    EXPECT_TRUE(ConfigTestFolders::exists(myFolders.user("config.changes")));
    EXPECT_FALSE(ConfigTestFolders::exists(myFolders.user("ui.xml")));
    // A delta save leaves the count alone, since the category files still lack these changes. That
    // is how the count can reach the limit over several saves.
    EXPECT_EQ(config->changeCount(), 499);

    // A second delta save without a change in between writes nothing.
    std::filesystem::remove(myFolders.user("config.changes"));
    config->saveTask()->run();
    EXPECT_FALSE(ConfigTestFolders::exists(myFolders.user("config.changes")));

    // This is change number 500: the task now writes ui.xml, deletes config.changes and starts
    // counting from zero.
    config->setValue("G", "last", "v", "ui");
    config->saveTask()->run();
    EXPECT_TRUE(ConfigTestFolders::exists(myFolders.user("ui.xml")));
    EXPECT_FALSE(ConfigTestFolders::exists(myFolders.user("config.changes")));
    EXPECT_EQ(config->changeCount(), 0);
}

TEST_F(XMLConfigTest, FullSaveWithoutChangesOnlyDropsTheChangesFile) {
    // Content the store can't read shows whether the file was rewritten. Without changes no
    // category needs writing, so it must survive byte for byte.
    myFolders.writeUserFile("ui.xml", "not even xml");
    myFolders.writeUserFile("config.changes", configXml(""));
    const auto config = load();
    config->saveAll();
    EXPECT_EQ(ConfigTestFolders::read(myFolders.user("ui.xml")), "not even xml");
    EXPECT_FALSE(ConfigTestFolders::exists(myFolders.user("config.changes")));
}

TEST_F(XMLConfigTest, StoreWritesNothingUnlessASaveIsAsked) {
    {
        // The store is destroyed with changes pending, and its destructor must not save them.
        const auto config = load();
        config->setValue("A", "B", "1", "ui");
        config->removeGroup("A");
        config->setValue("C", "D", "1", "state");
    }
    // Neither the changes nor the user directory reach the disk.
    EXPECT_FALSE(ConfigTestFolders::exists(KXLibrary::UserDirectory));

    // A save task kept past its store runs as nothing.
    KXSharedPtr<KXRunnable> task;
    {
        // The task outlives the store in this block. It must not keep the store alive, nor touch
        // it once it is gone.
        const auto config = load();
        config->setValue("A", "B", "1", "ui");
        task = config->saveTask();
    }
    task->run();
    EXPECT_FALSE(ConfigTestFolders::exists(KXLibrary::UserDirectory));
}

// A tool that keeps no options of its own leaves the user directory unset:
// the option files of the folder it runs in (which an empty path names) are
// neither read nor written.
TEST_F(XMLConfigTest, AnUnsetUserDirectoryIsNoFolder) {
    // The process id in the name keeps test runs that share a working directory from using each
    // other's file.
    const std::string category = "xmlconfigtest-" + std::to_string(getpid());
    const std::string file = std::filesystem::current_path().string() + "/" + category + ".xml";
    const std::string text =
        configXml("<group name=\"XMLConfigTest\"><option name=\"B\" value=\"cwd\"/></group>\n");
    // The file is placed where an empty user directory would lead if it were simply joined with
    // the file name.
    ConfigTestFolders::write(file, text);
    const std::string user = KXLibrary::UserDirectory;
    // Must happen before load, which looks for the user's files. The old value is put back after
    // the block.
    KXLibrary::UserDirectory.clear();
    {
        const auto config = load();
        EXPECT_EQ(config->getValue("XMLConfigTest", "B", XMLConfigMissing), XMLConfigMissing);
        // The category matches the name of the file in the working directory, so a save to the
        // empty path would overwrite it, and the comparison below would show that.
        config->setValue("XMLConfigTest", "B", "set", category);
        config->saveAll();
        // The value still lives in memory, so a tool without a user directory can use its options
        // for one run.
        EXPECT_EQ(config->getValue("XMLConfigTest", "B", XMLConfigMissing), "set");
    }
    // The checks before this are all EXPECT, which continue after a failure, so the directory is
    // restored and the file removed even then.
    KXLibrary::UserDirectory = user;
    EXPECT_EQ(ConfigTestFolders::read(file), text);
    std::filesystem::remove(file);
}

TEST_F(XMLConfigTest, DamagedFilesKeepWhatCameBeforeTheDamage) {
    // The tag of C is not closed, so parsing breaks off there. B was complete before that point
    // and is kept.
    myFolders.writeUserFile("ui.xml", "<config><group name=\"A\"><option name=\"B\" value=\"1\"/>"
                                      "<option name=\"C\" value=\"1\"</group>");
    // Ten bytes, three NULs and seven letters, given with their length because of the NULs. A file
    // that isn't XML at all must not stop the others from loading.
    myFolders.writeUserFile("state.xml", std::string("\0\0\0garbage", 10));
    // Damage inside a value is handled by the decoder: D has one digit after its backslash and is
    // cut there, while E holds two proper escapes, 065 for A and a doubled backslash.
    myFolders.writeUserFile(
        "config.changes",
        configXml("<group name=\"A\"><option name=\"D\" value=\"cut\\1\" category=\"ui\"/>"
                  "<option name=\"E\" value=\"\\065\\\\\" category=\"ui\"/></group>\n"));
    const auto config = load();
    EXPECT_EQ(config->getValue("A", "B", XMLConfigMissing), "1");
    EXPECT_EQ(config->getValue("A", "C", XMLConfigMissing), XMLConfigMissing);
    EXPECT_EQ(config->getValue("A", "D", XMLConfigMissing), "cut");
    EXPECT_EQ(config->getValue("A", "E", XMLConfigMissing), "A\\");
}

} // namespace
