/*
 * Compares the default option files that ship with the program against the table they are declared
 * in. One test loads the staged files into a real store and reads each table row back through the
 * option class of its kind, then counts the stored options to catch extras. The other runs the
 * data generators in check mode and has xmllint parse the XML files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigTestFolders.h"
#include "KXBoolean3Option.h"
#include "KXBooleanOption.h"
#include "KXColorOption.h"
#include "KXDoubleOption.h"
#include "KXIntegerOption.h"
#include "KXIntegerRangeOption.h"
#include "KXOptionCategory.h"
#include "KXStringOption.h"
#include "XMLConfig.h"
#include "XMLConfigManager.h"

namespace {

// One row of the table, its fields in column order. All stay text, and kind decides later how
// value, min and max are converted.
struct DeclaredOption {
    std::string file, category, group, name, kind, value, min, max;
};

// Skips empty lines and those starting with '#'. A table that can't be opened gives an empty list,
// which the caller's size check turns into a failure.
std::vector<DeclaredOption> readTable() {
    std::vector<DeclaredOption> options;
    std::ifstream table(sourceDataFolder() + "/options/options.tsv");
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) {
            fields.push_back(field);
        }
        // Splitting yields no field after a trailing tab, so a row without min and max comes out
        // short. Padding it with empty strings keeps the indexes up to 7 valid.
        fields.resize(9);
        options.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                           fields[6], fields[7]});
    }
    return options;
}

// Takes "red,green,blue" in decimal; a component that doesn't parse stays 0.
KXColor parseColour(const std::string &text) {
    int red = 0, green = 0, blue = 0;
    std::sscanf(text.c_str(), "%d,%d,%d", &red, &green, &blue);
    return KXColor(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                   static_cast<unsigned char>(blue));
}

// The staged default files, read the way an engine application reads them,
// give every option of the table its declared default, and nothing else.
TEST(DefaultConfigDataTest, StagedDefaultsMatchTheDeclarations) {
    ConfigTestFolders folders;
    // The two default folders point at the staged data, while the user folder stays the temporary
    // one, so no personal settings get into the comparison.
    KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
    KXLibrary::DefaultFilesPrefix = DeviceRoot::qteShare() + "/Folivant/default/";
    // These two categories have to be registered before the loop asks isKnown for each row.
    KXOptionCategory::registerCategory("books");
    KXOptionCategory::registerCategory("search");
    XMLConfigManager::createInstance();
    // The pointer must stay in scope for the whole test: options look the store up by themselves
    // and don't keep it alive.
    const KXSharedPtr<KXConfig> store = KXOption::createConfigInstance();
    ASSERT_FALSE(store.isNull());

    const std::vector<DeclaredOption> table = readTable();
    ASSERT_GT(table.size(), 50u);
    const std::string absent = "<absent>";
    for (const DeclaredOption &o : table) {
        SCOPED_TRACE(o.group + "/" + o.name);
        EXPECT_TRUE(KXOptionCategory::isKnown(o.category));
        EXPECT_NE(store->getDefaultValue(o.group, o.name, absent), absent);
        const std::string &category = o.category;
        if (o.kind == "boolean") {
            // The coded default is the opposite of the declared value, so only the default file
            // can make this check pass. The other kinds use unlikely coded defaults to the same
            // end.
            KXBooleanOption option(category, o.group, o.name, o.value != "true");
            EXPECT_EQ(option.value(), o.value == "true");
        } else if (o.kind == "boolean3") {
            EXPECT_EQ(KXBoolean3Option(category, o.group, o.name, -1).value(), std::stoi(o.value));
        } else if (o.kind == "string") {
            EXPECT_EQ(KXStringOption(category, o.group, o.name, "<declared>").value(), o.value);
        } else if (o.kind == "integer") {
            EXPECT_EQ(KXIntegerOption(category, o.group, o.name, -12345).value(),
                      std::stoi(o.value));
        } else if (o.kind == "range") {
            KXIntegerRangeOption option(category, o.group, o.name, std::stoi(o.min),
                                        std::stoi(o.max), std::stoi(o.min));
            EXPECT_EQ(option.value(), std::stoi(o.value));
        } else if (o.kind == "double") {
            EXPECT_EQ(KXDoubleOption(category, o.group, o.name, -1.0).value(), std::stod(o.value));
        } else if (o.kind == "colour") {
            EXPECT_EQ(KXColorOption(category, o.group, o.name, KXColor(1, 2, 3)).value(),
                      parseColour(o.value));
        } else {
            ADD_FAILURE() << "unknown kind " << o.kind;
        }
    }

    // The loop above finds missing options only. An equal total shows that the files hold no
    // option the table lacks.
    std::size_t stored = 0;
    std::vector<std::string> groups;
    store->listGroups(groups);
    for (const std::string &group : groups) {
        std::vector<std::string> names;
        store->listOptionNames(group, names);
        stored += names.size();
    }
    EXPECT_EQ(stored, table.size());
}

TEST(DefaultConfigDataTest, GeneratedFilesAreCurrentAndWellFormed) {
    const std::string data = sourceDataFolder();
    for (const char *folder : {"options", "resources"}) {
        const std::string check =
            "/usr/bin/python3 " + data + "/" + folder + "/generate.py --check";
        // The result is 0 only if the command ran and succeeded, so a missing interpreter or
        // xmllint fails the test as well.
        EXPECT_EQ(std::system(check.c_str()), 0) << check;
    }
    const std::string lint =
        "xmllint --noout " + data + "/options/*/config.xml " + data + "/resources/*/*.xml";
    EXPECT_EQ(std::system(lint.c_str()), 0) << lint;
}

} // namespace
