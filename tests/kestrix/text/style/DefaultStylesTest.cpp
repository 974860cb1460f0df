#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "KXTextFullStyleDecoration.h"
#include "KXTextStyleRegistry.h"
#include "StyleTestFolders.h"

namespace {

// The data folder of the source tree, where the generator and its output are.
const std::string SourceFolder = std::string(QUILLO_SOURCE_DIR) + "/data" + "/styles";
const std::string SourceStyles = SourceFolder + "/styles.xml";

std::string stagedStyles() {
    return DeviceRoot::qteShare() + "/Folivant/default/styles.xml";
}

// The commands print nothing but their complaints.
int run(const std::string &command) {
    return std::system(command.c_str());
}

TEST(DefaultStylesTest, IsWellFormedStagedAndGenerated) {
    EXPECT_EQ(run("xmllint --noout '" + SourceStyles + "'"), 0);
    ASSERT_TRUE(std::filesystem::exists(stagedStyles()));
    EXPECT_EQ(run("cmp -s '" + SourceStyles + "' '" + stagedStyles() + "'"), 0);
    // The committed file is what the generator writes from its table.
    const std::string check = "/usr/bin/python3 -c \"import sys; sys.path.insert(0, '" +
                              SourceFolder +
                              "'); import generate; "
                              "sys.exit(generate.render() != open('" +
                              SourceStyles + "', encoding='utf-8').read())\"";
    EXPECT_EQ(run(check), 0);
}

// Every text kind that the book reader and the format readers open has its
// decoration; inline kinds are partial, block kinds full.
TEST(DefaultStylesTest, DecoratesEveryTextKindTheReadersOpen) {
    StyleTestFolders folders;
    KXLibrary::DefaultFilesPrefix = DeviceRoot::qteShare() + "/Folivant/default/";
    KXTextStyleRegistry &registry = KXTextStyleRegistry::instance();
    const int full[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 23, 31, 32, 33, 34, 35, 36};
    const int partial[] = {15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 37, 38};
    for (int kind : full) {
        const KXTextStyleDecoration *deco = registry.decoration(static_cast<std::uint8_t>(kind));
        ASSERT_NE(deco, nullptr) << kind;
        EXPECT_TRUE(deco->isFullDecoration()) << kind;
        EXPECT_FALSE(deco->name().empty());
    }
    for (int kind : partial) {
        const KXTextStyleDecoration *deco = registry.decoration(static_cast<std::uint8_t>(kind));
        ASSERT_NE(deco, nullptr) << kind;
        EXPECT_FALSE(deco->isFullDecoration()) << kind;
    }
    EXPECT_EQ(registry.decoration(15)->colorName(), "internal");
    EXPECT_EQ(registry.decoration(37)->colorName(), "external");
    EXPECT_EQ(registry.decoration(38)->colorName(), "book");
    // "rigth" is the format's word for right alignment.
    const auto *epigraph = static_cast<const KXTextFullStyleDecoration *>(registry.decoration(6));
    EXPECT_EQ(epigraph->alignmentOption.value(), 2);
    EXPECT_EQ(registry.decoration(11), nullptr);
}

// A heading that took the page's justified alignment would spread the
// words of its first lines when it wraps: every heading kind sets its own.
TEST(DefaultStylesTest, HeadingsAreNotJustified) {
    StyleTestFolders folders;
    KXLibrary::DefaultFilesPrefix = DeviceRoot::qteShare() + "/Folivant/default/";
    KXTextStyleRegistry &registry = KXTextStyleRegistry::instance();
    for (int kind : {1, 2, 4, 31, 32, 33, 34, 35, 36}) {
        const auto *deco = static_cast<const KXTextFullStyleDecoration *>(
            registry.decoration(static_cast<std::uint8_t>(kind)));
        ASSERT_NE(deco, nullptr) << kind;
        const int alignment = deco->alignmentOption.value();
        EXPECT_TRUE(alignment == 1 || alignment == 3) << kind << " aligns " << alignment;
    }
}

} // namespace
