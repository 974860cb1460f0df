#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EncodingTestSupport.h"
#include "KXEncodingCollection.h"
#include "KXEncodingCompiledCopy.h"
#include "KXUnicodeUtil.h"

using namespace encodingtest;

namespace {

std::string stagedEncodings() {
    return stagedFramework() + "/encodings";
}

std::string readWhole(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> tableNames() {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(stagedEncodings())) {
        if (entry.path().filename() != "Encodings.xml") {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// A collection served as the program serves it.
struct ProgramCollection {
    ProgramCollection() { registerProgramProviders(collection); }
    KXEncodingCollection collection;
};

std::string ownerName(const KXSharedPtr<KXEncodingConverterInfo> &info) {
    return info.isNull() ? "(none)" : info->name();
}

// Everything the collection offers, as text: groups, encodings, their
// visible names and every name they answer to.
std::string offered(KXEncodingCollection &collection) {
    std::string text;
    for (const auto &set : collection.sets()) {
        text += "[" + set->name() + "]\n";
        for (const auto &info : set->infos()) {
            text += info->visibleName() + ":";
            for (const std::string &alias : info->aliases()) {
                text += " " + alias + "=" + ownerName(collection.info(alias));
                text += "/" + ownerName(collection.info(stringToUpperCase(alias)));
            }
            text += "\n";
        }
    }
    return text;
}

// What the collection's converter of the encoding makes of every byte.
std::string everyByte(KXEncodingCollection &collection, const std::string &encoding) {
    KXSharedPtr<KXEncodingConverterInfo> info = collection.info(encoding);
    if (info.isNull()) {
        return "(no encoding)";
    }
    KXSharedPtr<KXEncodingConverter> converter = info->createConverter();
    if (converter.isNull()) {
        return "(no converter)";
    }
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    std::string result;
    converter->convert(result, bytes.data(), bytes.data() + bytes.size());
    converter->flush(result);
    return result;
}

} // namespace

// A file regenerated without compile.py run after it would no longer be
// recognised, and every start would read it again.
TEST(KXEncodingCompiledCopyTest, TheShippedFilesAreTheCompiledOnes) {
    StagedFramework staged;
    EXPECT_TRUE(KXEncodingCompiledCopy::describesDescription(stagedEncodings() + "/Encodings.xml"));
    const std::vector<std::string> tables = tableNames();
    EXPECT_GE(tables.size(), 30u);
    for (const std::string &name : tables) {
        std::vector<unsigned char> slots;
        EXPECT_TRUE(KXEncodingCompiledCopy::readTable(name, stagedEncodings() + "/" + name, slots))
            << name;
    }
}

// The shipped files are taken from the copy; the same files with a line
// feed added are read. Both must offer and convert alike.
TEST(KXEncodingCompiledCopyTest, TheCopyOffersAndConvertsWhatReadingTheFilesGives) {
    ProgramCollection compiled;
    std::string compiledText;
    std::vector<std::string> compiledBytes;
    {
        StagedFramework staged;
        compiledText = offered(compiled.collection);
        for (const std::string &name : tableNames()) {
            compiledBytes.push_back(everyByte(compiled.collection, name));
        }
    }
    FrameworkFolder folder;
    folder.write("Encodings.xml", readWhole(stagedEncodings() + "/Encodings.xml") + "\n");
    for (const std::string &name : tableNames()) {
        folder.write(name, readWhole(stagedEncodings() + "/" + name) + "\n");
    }
    EXPECT_FALSE(
        KXEncodingCompiledCopy::describesDescription(folder.encodings() + "/Encodings.xml"));
    ProgramCollection read;
    EXPECT_EQ(offered(read.collection), compiledText);
    EXPECT_NE(compiledText.find("Western (windows-1252): windows-1252=windows-1252"),
              std::string::npos);
    const std::vector<std::string> tables = tableNames();
    ASSERT_EQ(tables.size(), compiledBytes.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(everyByte(read.collection, tables[i]), compiledBytes[i]) << tables[i];
    }
}

// A file of the shipped size that differs in one byte is no longer the
// shipped one: what it says holds.
TEST(KXEncodingCompiledCopyTest, AFileChangedInPlaceIsRead) {
    FrameworkFolder folder;
    std::string description = readWhole(stagedEncodings() + "/Encodings.xml");
    const std::size_t alias = description.find("\"cp1252\"");
    ASSERT_NE(alias, std::string::npos);
    description.replace(alias, 8, "\"cp1959\"");
    folder.write("Encodings.xml", description);
    std::string table = readWhole(stagedEncodings() + "/windows-1252");
    const std::size_t euro = table.find("unicode=\"20AC\"");
    ASSERT_NE(euro, std::string::npos);
    table.replace(euro, 14, "unicode=\"20AD\"");
    folder.write("windows-1252", table);

    ProgramCollection changed;
    EXPECT_TRUE(changed.collection.info("cp1252").isNull());
    ASSERT_FALSE(changed.collection.info("cp1959").isNull());
    EXPECT_EQ(changed.collection.info("cp1959")->name(), "windows-1252");
    const std::string converted = everyByte(changed.collection, "windows-1252");
    EXPECT_NE(converted.find("\xE2\x82\xAD"), std::string::npos); // U+20AD, as the file says
    EXPECT_EQ(converted.find("\xE2\x82\xAC"), std::string::npos);
    std::vector<unsigned char> slots;
    EXPECT_FALSE(KXEncodingCompiledCopy::readTable("windows-1252",
                                                   folder.encodings() + "/windows-1252", slots));
}
