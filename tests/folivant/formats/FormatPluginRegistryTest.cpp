/*
 * Checks how FormatPluginRegistry finds a plug-in for a file or a book, how long the registry and
 * its plug-ins live, and what the base class operations and options give by default. The tests
 * share one process-wide registry, reached through instance(), which the fixture deletes after
 * each of them so that the next starts with a new one.
 */
#include <gtest/gtest.h>

#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "FormatsTestSupport.h"
#include "KXFile.h"
#include "KXImage.h"
#include "TxtPlugin.h"

namespace {

class FormatPluginRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }
    FormatsScope scope;
};

// The second argument of plugin() is the strict flag: the same path finds the plain text plug-in
// with false and nothing with true.
TEST_F(FormatPluginRegistryTest, FindsPlainTextOnlyWhenNotStrict) {
    FormatPluginRegistry &registry = FormatPluginRegistry::instance();
    KXSharedPtr<FormatPlugin> plain = registry.plugin(KXFile("/books/a.txt"), false);
    ASSERT_FALSE(plain.isNull());
    EXPECT_NE(dynamic_cast<TxtPlugin *>(plain.get()), nullptr);
    EXPECT_TRUE(registry.plugin(KXFile("/books/a.txt"), true).isNull());
    // The extension is compared lower-cased by the file, not by the plug-in.
    EXPECT_FALSE(registry.plugin(KXFile("/books/A.TXT"), false).isNull());
    // Only a last extension of "txt" counts: "/books/txt" has no dot, and "a.txt.bak" ends in
    // another extension.
    for (const char *path : {"/books/a.xyz", "/books/txt", "/books/a.txt.bak", ""}) {
        EXPECT_TRUE(registry.plugin(KXFile(path), false).isNull()) << path;
        EXPECT_TRUE(registry.plugin(KXFile(path), true).isNull()) << path;
    }
    BookRecord book("/books/b.txt");
    // A book's lookup gives the very object that the non-strict file lookup gave, not a second
    // plug-in.
    EXPECT_EQ(registry.pluginForBook(book).get(), plain.get());
}

TEST_F(FormatPluginRegistryTest, InstanceLivesUntilDeletedAndPluginsOutliveIt) {
    FormatPluginRegistry *first = &FormatPluginRegistry::instance();
    EXPECT_EQ(first, &FormatPluginRegistry::instance());
    // This shared pointer is what keeps the plug-in alive once the registry is deleted.
    KXSharedPtr<FormatPlugin> kept = first->plugin(KXFile("a.txt"), false);
    FormatPluginRegistry::deleteInstance();
    // The second call finds no registry and must do nothing.
    FormatPluginRegistry::deleteInstance();
    // Still usable after the registry is gone.
    EXPECT_TRUE(kept->acceptsFile(KXFile("b.txt")));
    EXPECT_EQ(kept->iconName(), "unknown");
    KXSharedPtr<FormatPlugin> fresh =
        FormatPluginRegistry::instance().plugin(KXFile("a.txt"), false);
    // kept still holds the old plug-in, so its address cannot have been used again and a different
    // pointer means a new object.
    EXPECT_NE(fresh.get(), kept.get());
}

TEST_F(FormatPluginRegistryTest, BaseOperationsAnswerNothing) {
    KXSharedPtr<FormatPlugin> plugin =
        FormatPluginRegistry::instance().plugin(KXFile("a.txt"), false);
    const std::string &first = plugin->tryOpen("a.txt");
    EXPECT_TRUE(first.empty());
    // Equal addresses show that one lasting string is returned for different paths, so callers may
    // hold the reference.
    EXPECT_EQ(&first, &plugin->tryOpen("b.txt"));
    BookRecord book("a.txt");
    EXPECT_TRUE(plugin->coverImage(book).isNull());
    EXPECT_FALSE(plugin->hasEmbeddedMetaInfo());
    EXPECT_EQ(&plugin->iconName(), &plugin->iconName());
}

TEST_F(FormatPluginRegistryTest, OptionsHaveTheirDefaults) {
    FormatPluginRegistry &registry = FormatPluginRegistry::instance();
    EXPECT_TRUE(registry.autoDetectOption.value());
    EXPECT_EQ(registry.defaultEncodingOption.value(), "UTF-8");
    // The default language is only required to be non-empty, as its value is not fixed here.
    EXPECT_FALSE(registry.defaultLanguageOption.value().empty());
}

} // namespace
