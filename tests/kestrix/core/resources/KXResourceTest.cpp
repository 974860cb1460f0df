/*
 * Writes small XML resource files into temporary folders, sets a language and country, and checks
 * which text a key lookup gives. The tree behind KXResource::resource() and the locale are shared
 * by the whole process, so the fixture resets both before and after its tests. A test therefore
 * writes files and sets the locale first, looks keys up next, and calls clearData() when it wants
 * the files read again. Two tests bypass the shared tree and let a KXResourceTreeReader fill a
 * root node of their own, the last of them from the staged translation files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../options/ConfigTestFolders.h"
#include "KXMissingResource.h"
#include "KXResource.h"
#include "KXResourceTreeReader.h"
#include "KXRunnableWithKey.h"
#include "KXTreeResource.h"

namespace {

// The body goes in unescaped, so a test can pass several sibling nodes or markup that is cut off
// on purpose.
std::string resources(const std::string &body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n" + body + "</resources>\n";
}

// Resource files in temporary framework and application folders, with the
// language and country set for the test; the tree is read afresh for every
// test.
class KXResourceTest : public testing::Test {
protected:
    void SetUp() override {
        KXResource::clearData();
        KXLibrary::resetLocale();
    }
    void TearDown() override {
        KXResource::clearData();
        KXLibrary::resetLocale();
    }

    // Call this before the first lookup or after clearData(), because the files are chosen when
    // the tree is read.
    void setLocale(const std::string &language, const std::string &country) {
        KXLibrary::setLanguage(language);
        KXLibrary::setCountry(country);
    }
    // The path is built from the directory setting at the time of the call, so changing
    // FrameworkDirectory sends later writes elsewhere.
    void writeFramework(const std::string &name, const std::string &body) {
        ConfigTestFolders::write(KXLibrary::FrameworkDirectory + "/resources/" + name + ".xml",
                                 resources(body));
    }
    void writeApplication(const std::string &name, const std::string &body) {
        ConfigTestFolders::write(KXLibrary::ApplicationDirectory + "/resources/" + name + ".xml",
                                 resources(body));
    }
    static const std::string &text(const std::string &key, const std::string &child) {
        return KXResource::resource(key)[child].value();
    }

    // GoogleTest builds one fixture object per test, so this is constructed before SetUp() and
    // destroyed after TearDown(), once the tree has been cleared.
    ConfigTestFolders myFolders;
};

// An empty value still writes value="", which counts as having a value; a node with no value
// attribute has to be spelled out by hand.
std::string node(const std::string &name, const std::string &value) {
    return "<node name=\"" + name + "\" value=\"" + value + "\"/>";
}

TEST_F(KXResourceTest, LaterFilesOverrideEarlierOnes) {
    setLocale("zh", "CN");
    const char *files[] = {"en", "zh", "zh_CN"};
    // Each file sets its own key and every key the files after it set too,
    // so the strongest file that gives a key is the one to win.
    const char *keys[] = {"enFramework",   "enApplication", "zhFramework",
                          "zhApplication", "zhCNFramework", "zhCNApplication"};
    for (int file = 0; file < 3; ++file) {
        for (int side = 0; side < 2; ++side) {
            std::string body = "<node name=\"k\">";
            // The number 2 * file + side ranks the six files from weakest to strongest. The zh
            // application file is file 1, side 1, so rank 3: it writes "zhApplication" under keys
            // 3, 4 and 5, and ranks 4 and 5 then override the last two.
            for (int key = 2 * file + side; key < 6; ++key) {
                body += node(keys[key], keys[2 * file + side]);
            }
            body += "</node>";
            // Language outranks folder: the framework's zh file beats the application's en file,
            // and the application wins only within the same language and country.
            side == 0 ? writeFramework(files[file], body) : writeApplication(files[file], body);
        }
    }
    // Each value names the file that wrote it, so a wrong order shows up as the name of the file
    // that won.
    for (const char *key : keys) {
        EXPECT_EQ(text("k", key), key);
    }
}

TEST_F(KXResourceTest, LanguageWithoutCountryAndEnglishWithCountry) {
    writeFramework("en", node("only", "en") + node("both", "en"));
    writeFramework("zh", node("both", "zh"));
    writeFramework("en_US", node("us", "us"));
    setLocale("zh", "");
    EXPECT_EQ(KXResource::resource("both").value(), "zh");
    EXPECT_EQ(KXResource::resource("only").value(), "en");
    // The en_US file exists but plays no part for zh, so its key is missing and gives the
    // placeholder text.
    EXPECT_EQ(KXResource::resource("us").value(), "????????");

    // Without clearing, the tree read for zh would still answer. The files stay as they are, so
    // the different results below come from the locale alone.
    KXResource::clearData();
    setLocale("en", "US");
    EXPECT_EQ(KXResource::resource("both").value(), "en");
    EXPECT_EQ(KXResource::resource("us").value(), "us");
}

// A fixed language holds for the first read whenever it comes, with the
// country and folders of the moment it was fixed; files are read only then,
// and forgetting the tree forgets the fixed language too.
TEST_F(KXResourceTest, FixedLanguageIsReadAtTheFirstLookup) {
    setLocale("zh", "CN");
    const std::string framework = KXLibrary::FrameworkDirectory;
    // From here the language is "en" instead of "zh", while the country CN and the current
    // framework folder are kept for the first read.
    KXResource::readInLanguage("en");
    setLocale("de", "AT");
    KXLibrary::FrameworkDirectory = framework + "/elsewhere";
    // These are decoys for the settings that must not be used: the replaced language, the later
    // locale, and the fixed language with the later country. Each holds its own name as the value,
    // so a failure tells which file was read.
    for (const char *name : {"zh", "zh_CN", "de", "de_AT", "en_AT"}) {
        ConfigTestFolders::write(framework + "/resources/" + name + ".xml",
                                 resources(node("k", name)));
        ConfigTestFolders::write(KXLibrary::FrameworkDirectory + "/resources/" + name + ".xml",
                                 resources(node("k", name)));
    }
    // Both files are written after readInLanguage(), so finding their texts shows that the call
    // itself opened nothing.
    ConfigTestFolders::write(framework + "/resources/en.xml",
                             resources(node("k", "en") + node("only", "en")));
    ConfigTestFolders::write(framework + "/resources/en_CN.xml", resources(node("k", "en_CN")));
    EXPECT_EQ(KXResource::resource("k").value(), "en_CN");
    EXPECT_EQ(KXResource::resource("only").value(), "en");

    // With the fixed language forgotten and the first folder restored, the decoys in it become the
    // real files: en, de and de_AT apply in turn, and the last one wins.
    KXResource::clearData();
    KXLibrary::FrameworkDirectory = framework;
    EXPECT_EQ(KXResource::resource("k").value(), "de_AT");
}

TEST_F(KXResourceTest, NodesMergeAndKeepOrTakeValues) {
    setLocale("ru", "");
    // The node "a" appears twice in one file. The second adds the child "y" and, having no value
    // attribute, leaves "first" in place.
    writeFramework("en", "<node name=\"a\" value=\"first\"><node name=\"x\" value=\"1\"/></node>"
                         "<node name=\"a\"><node name=\"y\" value=\"2\"/></node>"
                         "<node name=\"b\" value=\"first\"/>" +
                             node("empty", "") + "<node name=\"novalue\"/>");
    // Merging across files follows the same rule: "a" without a value keeps the English one, while
    // "b" brings a value and replaces it.
    writeFramework("ru", "<node name=\"a\"/><node name=\"b\" value=\"second\"/>");
    const KXResource &a = KXResource::resource("a");
    EXPECT_EQ(a.value(), "first");
    EXPECT_EQ(a["x"].value(), "1");
    EXPECT_EQ(a["y"].value(), "2");
    EXPECT_EQ(a.name(), "a");
    EXPECT_EQ(KXResource::resource("b").value(), "second");
    // An empty value and an absent one are different: the first reads as an empty string, the
    // second as the placeholder, and hasValue() tells them apart.
    EXPECT_TRUE(KXResource::resource("empty").hasValue());
    EXPECT_EQ(KXResource::resource("empty").value(), "");
    EXPECT_FALSE(KXResource::resource("novalue").hasValue());
    EXPECT_EQ(KXResource::resource("novalue").value(), "????????");
}

TEST_F(KXResourceTest, MissingKeysGiveTheMissingNode) {
    setLocale("en", "");
    writeFramework("en", "<node name=\"dialog\"><node name=\"button\">" + node("ok", "OK") +
                             "</node></node>");
    EXPECT_EQ(KXResource::resource("dialog")["button"]["ok"].value(), "OK");
    // A failed lookup returns a node that can be indexed again, so a chain of keys needs no check
    // at each step.
    const KXResource &missing = KXResource::resource("nothing")["button"]["ok"];
    EXPECT_EQ(missing.value(), "????????");
    EXPECT_EQ(missing.name(), "????????");
    EXPECT_FALSE(missing.hasValue());
    // Comparing addresses shows that the whole chain ended in the one shared instance and not in a
    // node made for the lookup.
    EXPECT_EQ(&missing, &KXMissingResource::instance());
    EXPECT_EQ(KXResource::resource("dialog")["cancel"].value(), "????????");
}

TEST_F(KXResourceTest, MissingAndDamagedFilesAddWhatTheyCan) {
    setLocale("de", "");
    // The tag of "lost" is never finished, so parsing breaks there, after "kept" has already been
    // added.
    writeFramework("en", "<node name=\"kept\" value=\"1\"/><node name=\"lost\" value=\"1\"");
    ConfigTestFolders::write(KXLibrary::ApplicationDirectory + "/resources/de.xml", "\xFF\xFE<x");
    EXPECT_EQ(KXResource::resource("kept").value(), "1");
    EXPECT_EQ(KXResource::resource("lost").value(), "????????");
}

TEST_F(KXResourceTest, ReaderBuildsTheTreeFromNodeElementsOnly) {
    // The reader adds to a root that the test owns, so neither the locale nor the shared tree
    // takes part.
    const KXSharedPtr<KXTreeResource> root(new KXTreeResource(""));
    ConfigTestFolders::write(
        myFolders.root() + "/tree.xml",
        resources("<wrapper>" + node("top", "t") +
                  "</wrapper>"
                  "<node value=\"no name\"><node name=\"child\" value=\"c\"/>"
                  "<node><node name=\"deeper\" value=\"d\"/></node>"
                  "</node>"
                  "<node name=\"a\"><node><node name=\"b\" value=\"1\"/></node>"
                  "<node name=\"c\" value=\"2\"/><Node name=\"d\" value=\"3\"/>"
                  "</node>" +
                  node("after", "x")));
    KXResourceTreeReader(root).readDocumentFromFile(myFolders.root() + "/tree.xml");
    // An element other than "node" is passed through: what it encloses belongs to the nearest
    // named node, here the root.
    EXPECT_EQ(root->child("top").value(), "t");
    // A node without a name adds nothing: its children go to the enclosing
    // node, and its end tag closes only itself.
    EXPECT_EQ(root->child("child").value(), "c");
    EXPECT_EQ(root->child("deeper").value(), "d");
    // If the end tag of the nameless node closed "a" as well, "c" would land in the root, which
    // the check on the root's "c" rules out.
    EXPECT_EQ(root->child("a")["b"].value(), "1");
    EXPECT_EQ(root->child("a")["c"].value(), "2");
    EXPECT_FALSE(root->child("c").hasValue());
    // Element names are matched with their case, so "Node" adds nothing.
    EXPECT_FALSE(root->child("a")["d"].hasValue());
    EXPECT_EQ(root->child("after").value(), "x");
}

// Overrides only run() and key(), so the label and the visibility checked below come from the base
// class.
class LabelledAction : public KXRunnableWithKey {
public:
    void run() override {}
    std::string key() const override { return "expandTree"; }
};

TEST_F(KXResourceTest, KeyedRunnablesTakeTheirLabelFromTheTree) {
    setLocale("en", "");
    writeApplication("en", "<node name=\"tagNode\">" + node("expandTree", "Show") + "</node>");
    LabelledAction action;
    // text() takes the parent node and looks up key() beneath it: "tagNode", then "expandTree",
    // gives "Show".
    EXPECT_EQ(action.text(KXResource::resource("tagNode")), "Show");
    EXPECT_EQ(action.text(KXResource::resource("seriesNode")), "????????");
    EXPECT_TRUE(action.isVisible());
}

// Every key of the staged English files has a text in Russian and Chinese,
// and the keys the engine looks up are there.
TEST(KXResourceDataTest, StagedTranslationsAreComplete) {
    installTestFSManager();
    const std::string folders[] = {DeviceRoot::qteShare() + "/kestrix/resources/",
                                   DeviceRoot::qteShare() + "/Folivant/resources/"};
    std::vector<KXSharedPtr<KXTreeResource>> trees;
    for (const char *language : {"en", "ru", "zh"}) {
        // Each language gets a tree of its own, filled from both folders. Layering them as a
        // normal lookup does would let an English text hide a missing translation.
        const KXSharedPtr<KXTreeResource> root(new KXTreeResource(""));
        for (const std::string &folder : folders) {
            EXPECT_TRUE(KXResourceTreeReader(root).readDocumentFromFile(folder + language + ".xml"))
                << folder << language;
        }
        trees.push_back(root);
    }
    std::vector<std::string> paths;
    const std::string table = ConfigTestFolders::read(sourceDataFolder() + "/resources/texts.tsv");
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Takes the second tab-separated column. In "x", tab, "dialog/button/ok", tab, "OK" the
        // first tab is at 1, so start is 2; the next tab is at 18, and the 16 characters between
        // them are the path.
        const std::size_t start = line.find('\t') + 1;
        paths.push_back(line.substr(start, line.find('\t', start) - start));
    }
    // An unreadable or empty table would leave the loops below with nothing to check, and the test
    // would pass.
    ASSERT_GT(paths.size(), 100u);
    for (const std::string &path : paths) {
        for (const KXSharedPtr<KXTreeResource> &root : trees) {
            // Walks one level per path part. A missing part leads to the missing node and never to
            // a null pointer, so the walk can go on and hasValue() reports the failure at the end.
            const KXResource *current = root.get();
            std::istringstream names(path);
            for (std::string name; std::getline(names, name, '/');) {
                current = &(*current)[name];
            }
            EXPECT_TRUE(current->hasValue()) << path;
        }
    }
    const std::vector<std::string> required = {"dialog/button/ok",
                                               "dialog/button/cancel",
                                               "dialog/button/yes",
                                               "dialog/button/no",
                                               "dialog/waitMessage/loadingBookList",
                                               "language/other",
                                               "language/zh",
                                               "language/en",
                                               "language/ru",
                                               "language/de-traditional",
                                               "mobipocketPlugin/encryptedFile",
                                               "library/caption",
                                               "libraryView/tagNode/noTags",
                                               "dialog/InfoDialog/Common/title",
                                               "dialog/noHelpBox/message"};
    // Being listed is enough here, since the loop above has already looked up each listed path in
    // all three trees.
    for (const std::string &path : required) {
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
    }
}

} // namespace
