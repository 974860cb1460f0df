/*
 * Points KXLibrary::FrameworkDirectory at a temporary folder and checks which files
 * EntityFileCollection lists for a format, and that it keeps the list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

#include "EntityFileCollection.h"
#include "FormatsTestSupport.h"
#include "KXLibrary.h"

namespace {

TEST(EntityFileCollectionTest, ListsEntityFilesOnce) {
    FormatsScope scope;
    // The scope keeps its folder private, so the path is cut from that of a file written there.
    const std::string marker = scope.writeFile("marker", "");
    const std::string root = marker.substr(0, marker.rfind('/'));
    const std::string saved = KXLibrary::FrameworkDirectory;
    KXLibrary::FrameworkDirectory = root;
    const std::string folder = root + "/formats/xhtmltest";
    mkdir((root + "/formats").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    // A folder with a matching name, which must not be listed; neither must b.ENT, as the
    // extension's case counts.
    mkdir((folder + "/sub.ent").c_str(), 0700);
    std::ofstream(folder + "/a.ent") << "";
    std::ofstream(folder + "/b.ENT") << "";
    std::ofstream(folder + "/c.txt") << "";

    EntityFileCollection &collection = EntityFileCollection::instance();
    const std::vector<std::string> &files = collection.entityFiles("xhtmltest");
    EXPECT_EQ(files, (std::vector<std::string>{folder + "/a.ent"}));
    // Made after the first lookup: the same vector, still of size 1, shows that the folder is not
    // read again.
    std::ofstream(folder + "/d.ent") << "";
    EXPECT_EQ(&collection.entityFiles("xhtmltest"), &files);
    EXPECT_EQ(files.size(), 1u);

    const std::vector<std::string> &missing = collection.entityFiles("nosuchformat");
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(&collection.entityFiles("nosuchformat"), &missing);
    KXLibrary::FrameworkDirectory = saved;
}

} // namespace
