/*
 * Checks how KXEncodingCollection combines the description in Encodings.xml with an ordered list
 * of converter providers, giving encodings that are found by name, alias or code and listed by
 * group. Most tests write a description, and sometimes table files, into a temporary framework
 * folder, then compare the lookups, the groups or the questions a recording provider received.
 * That folder is reached through the global KXLibrary::FrameworkDirectory, so the folder object
 * has to be alive while the collection is used. Providers are asked lazily and their answers are
 * remembered, which is why several tests clear the recorder or depend on the order of lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DummyEncodingConverter.h"
#include "DummyEncodingConverterProvider.h"
#include "EncodingTestSupport.h"
#include "IConvEncodingConverter.h"
#include "KXEncodingCollection.h"
#include "MyEncodingConverterProvider.h"

using namespace encodingtest;

namespace {

// Accepts the names it is given and records every question.
class RecordingProvider : public KXEncodingConverterProvider {
public:
    explicit RecordingProvider(std::vector<std::string> accepted) : myAccepted(accepted) {}

    // Matches the exact spelling, case included. The question is recorded before the answer is
    // known, so refused names appear in the list too.
    bool providesConverter(const std::string &encoding) override {
        asked.push_back(encoding);
        for (const std::string &name : myAccepted) {
            if (name == encoding) {
                return true;
            }
        }
        return false;
    }
    // Makes a converter for whatever name it is given, without checking the accepted list. The
    // created list therefore shows whether the collection chose this provider, and under which
    // name.
    KXSharedPtr<KXEncodingConverter> createConverter(const std::string &encoding) override {
        created.push_back(encoding);
        return KXSharedPtr<KXEncodingConverter>(new IConvEncodingConverter(encoding));
    }

    std::vector<std::string> asked;
    std::vector<std::string> created;

private:
    const std::vector<std::string> myAccepted;
};

// A table with a single entry: byte C0 stands for U+0410, which is D0 90 in UTF-8.
const char OneByteTable[] = "<encoding bytes=\"1\"><char code=\"C0\" unicode=\"0410\"/></encoding>";

// Mixes good entries with incomplete ones: an alias without a name, an encoding without a region,
// a group without a name and an encoding outside any group. The recording provider accepts koi8-u
// and gbk, so when those entries are dropped the cause is their place in the description, not a
// provider's refusal. The names "shared" and "gbk" occur twice to show which encoding a lookup
// gives.
const char Description[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<encodings>
  <group name="Cyrillic">
    <encoding name="windows-1251" region="Cyrillic">
      <alias name="cp1251"/>
      <code number="1251"/>
      <alias/>
    </encoding>
    <encoding name="koi8-r" region="Cyrillic">
      <alias name="shared"/>
    </encoding>
    <encoding name="nobody-serves-me" region="Nowhere"><alias name="ghost"/></encoding>
    <encoding name="no-region"><alias name="orphan"/></encoding>
  </group>
  <group name="Unicode">
    <encoding name="UTF-8" region="Unicode"><alias name="utf8"/><code number="65001"/></encoding>
    <encoding name="windows-1252" region="Western"><alias name="shared"/></encoding>
    <encoding name="iso-8859-1" region="Latin"><alias name="latin1"/><code number="28591"/></encoding>
  </group>
  <group name="Empty">
    <encoding name="unserved" region="Nowhere"/>
  </group>
  <group>
    <encoding name="koi8-u" region="Cyrillic"/>
  </group>
  <encoding name="gbk" region="Chinese"/>
  <group name="Broken">
    <encoding name="broken" region="Broken"><alias name="gbk"/></encoding>
  </group>
</encodings>
)";

struct Collection {
    // The folder is not read here. Asking for it means a Collection cannot be built before the
    // framework directory has been redirected.
    explicit Collection(const FrameworkFolder &)
        : iconvLike(new RecordingProvider({"windows-1251", "koi8-r", "koi8-u", "windows-1252",
                                           "iso-8859-1", "gbk", "broken"})) {
        // Registration order is the order of asking: pass-through, table files, then the recorder.
        // The recorder therefore sees only names that the first two have refused.
        collection.registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new DummyEncodingConverterProvider()));
        collection.registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new MyEncodingConverterProvider()));
        collection.registerProvider(KXSharedPtr<KXEncodingConverterProvider>(iconvLike));
    }
    KXEncodingCollection collection;
    RecordingProvider *iconvLike; // owned by the collection
};

// Lets a failed lookup be compared as text instead of dereferencing a null pointer.
std::string nameOf(const KXSharedPtr<KXEncodingConverterInfo> &info) {
    return info.isNull() ? "(none)" : info->name();
}

} // namespace

TEST(KXEncodingCollectionTest, FindsEncodingsByAnyNameInAnyCase) {
    FrameworkFolder folder;
    folder.write("Encodings.xml", Description);
    Collection c(folder);
    const struct {
        const char *name;
        const char *found;
    } cases[] = {
        {"windows-1251", "windows-1251"},
        {"WINDOWS-1251", "windows-1251"},
        {"CP1251", "windows-1251"},
        {"1251", "windows-1251"},
        {"utf8", "UTF-8"},
        {"65001", "UTF-8"},
        // ISO-8859-1 is served as windows-1252, so the encoding written
        // iso-8859-1 is found by its other names only.
        {"ISO-8859-1", "windows-1252"},
        {"iso-8859-1", "windows-1252"},
        {"latin1", "iso-8859-1"},
        {"28591", "iso-8859-1"},
        // A shared alias belongs to the encoding read last.
        {"shared", "windows-1252"},
        // Unserved or incomplete encodings and encodings outside a group.
        {"nobody-serves-me", "(none)"},
        {"ghost", "(none)"},
        {"no-region", "(none)"},
        {"orphan", "(none)"},
        {"unserved", "(none)"},
        {"koi8-u", "(none)"},
        {"gbk", "broken"},
        {"", "(none)"},
    };
    for (const auto &entry : cases) {
        EXPECT_EQ(nameOf(c.collection.info(entry.name)), entry.found) << entry.name;
    }
    // The number 1251 comes from the code element of windows-1251. No entry in the description has
    // 866.
    EXPECT_EQ(nameOf(c.collection.infoByCode(1251)), "windows-1251");
    EXPECT_EQ(nameOf(c.collection.infoByCode(866)), "(none)");

    KXSharedPtr<KXEncodingConverterInfo> cyrillic = c.collection.info("cp1251");
    EXPECT_EQ(cyrillic->visibleName(), "Cyrillic (windows-1251)");
    // The encoding's own name comes first, then its aliases, then its code as text. The alias
    // element without a name adds nothing.
    EXPECT_EQ(cyrillic->aliases(), (std::vector<std::string>{"windows-1251", "cp1251", "1251"}));
}

TEST(KXEncodingCollectionTest, KeepsGroupsThatServeSomething) {
    FrameworkFolder folder;
    folder.write("Encodings.xml", Description);
    Collection c(folder);
    // Groups and encodings keep the order of the description. "Empty" is gone because its only
    // encoding is unserved, and nobody-serves-me and no-region are missing from the Cyrillic line.
    // The unnamed group and the gbk entry outside a group leave no trace either.
    std::vector<std::string> groups;
    for (const auto &set : c.collection.sets()) {
        std::string line = set->name() + ":";
        for (const auto &info : set->infos()) {
            line += " " + info->name();
        }
        groups.push_back(line);
    }
    // Both encodings with the shared alias stay in their groups.
    EXPECT_EQ(groups, (std::vector<std::string>{"Cyrillic: windows-1251 koi8-r",
                                                "Unicode: UTF-8 windows-1252 iso-8859-1",
                                                "Broken: broken"}));
}

TEST(KXEncodingCollectionTest, ChoosesTheFirstProviderThatServesAnyName) {
    FrameworkFolder folder;
    folder.write("Encodings.xml", Description);
    // The file name is the alias, not the encoding's main name, so the table is found only if the
    // provider is asked about aliases as well.
    folder.write("cp1251", OneByteTable);
    // The XML stops inside a tag. The file exists, so the table provider claims the name, but no
    // converter can be built from it.
    folder.write("broken", "<encoding bytes=\"1\"><char");
    Collection c(folder);

    // The table file named like an alias wins over iconv, though iconv
    // knows the first name.
    KXSharedPtr<KXEncodingConverter> table = c.collection.info("windows-1251")->createConverter();
    ASSERT_FALSE(table.isNull());
    std::string text;
    table->convertString(text, "\xC0");
    EXPECT_EQ(text, "\xD0\x90");

    // UTF-8 in capitals is the pass-through provider's.
    KXSharedPtr<KXEncodingConverter> utf8 = c.collection.info("utf-8")->createConverter();
    // The cast gives null for any other converter class, so this checks which provider made the
    // object.
    EXPECT_FALSE(utf8.dynamicCast<DummyEncodingConverter>().isNull());

    // A broken table gives no converter, and iconv is not asked instead.
    c.iconvLike->created.clear();
    EXPECT_TRUE(c.collection.info("broken")->createConverter().isNull());
    EXPECT_TRUE(c.iconvLike->created.empty());

    // The providers are the outer loop: every name with the first provider
    // before the next is asked.
    KXSharedPtr<KXEncodingConverterInfo> koi8r = c.collection.info("koi8-r");
    // The lookup above has already asked about koi8-r. Clearing the record leaves only the
    // questions that createConverter causes.
    c.iconvLike->asked.clear();
    EXPECT_FALSE(koi8r->createConverter().isNull());
    // koi8-r has two names, itself and "shared". The recorder accepts the first, so it is not
    // asked about the second.
    EXPECT_EQ(c.iconvLike->asked, (std::vector<std::string>{"koi8-r"}));
    EXPECT_EQ(c.iconvLike->created.back(), "koi8-r");
}

// Asking iconv about an encoding loads its module: the providers are asked
// about an encoding when it is first looked up or listed, once a run.
TEST(KXEncodingCollectionTest, AsksTheProvidersAboutAnEncodingAtItsFirstUse) {
    FrameworkFolder folder;
    folder.write("Encodings.xml", Description);
    Collection c(folder);
    EXPECT_EQ(nameOf(c.collection.info("cp1251")), "windows-1251");
    // The lookup was by alias, yet the question starts with the encoding's main name. That name is
    // accepted, so "cp1251" and "1251" are not asked.
    EXPECT_EQ(c.iconvLike->asked, (std::vector<std::string>{"windows-1251"}));
    EXPECT_EQ(nameOf(c.collection.info("1251")), "windows-1251");
    EXPECT_EQ(nameOf(c.collection.info("ghost")), "(none)");
    EXPECT_EQ(nameOf(c.collection.info("ghost")), "(none)");
    // With no provider serving it, both names of nobody-serves-me are tried. The second lookup of
    // "ghost" adds no questions, so a refusal is remembered just like an acceptance.
    EXPECT_EQ(c.iconvLike->asked,
              (std::vector<std::string>{"windows-1251", "nobody-serves-me", "ghost"}));
    // Listing asks about the rest, and only once.
    const std::size_t groups = c.collection.sets().size();
    const std::size_t asked = c.iconvLike->asked.size();
    EXPECT_EQ(c.collection.sets().size(), groups);
    // koi8-r was first asked about during the listing, so this lookup uses the remembered answer
    // and the count stays the same.
    EXPECT_EQ(nameOf(c.collection.info("koi8-r")), "koi8-r");
    EXPECT_EQ(c.iconvLike->asked.size(), asked);
}

// The collection lives for the run while the framework folder can move (a
// new device root): an encoding no table served in the old folder is served
// by the new folder's table.
TEST(KXEncodingCollectionTest, AMovedFrameworkFolderIsAskedAgain) {
    FrameworkFolder old;
    old.write("Encodings.xml", Description);
    Collection c(old);
    // This lookup makes the collection remember a refusal, which the move below has to make it
    // forget.
    EXPECT_EQ(nameOf(c.collection.info("ghost")), "(none)");
    {
        // Redirects the framework directory for this block only. Its destructor deletes the new
        // folder and puts the old path back.
        FrameworkFolder moved;
        moved.write("Encodings.xml", Description);
        moved.write("nobody-serves-me", OneByteTable);
        // The table file has the encoding's main name, and the lookup goes through its alias, so
        // the whole entry has become available and not just one name.
        EXPECT_EQ(nameOf(c.collection.info("ghost")), "nobody-serves-me");
        EXPECT_FALSE(c.collection.info("ghost")->createConverter().isNull());
        bool listed = false;
        // The list of groups has to follow the move as well as the lookups do.
        for (const KXSharedPtr<KXEncodingSet> &set : c.collection.sets()) {
            for (const KXSharedPtr<KXEncodingConverterInfo> &info : set->infos()) {
                listed = listed || info->name() == "nobody-serves-me";
            }
        }
        EXPECT_TRUE(listed);
    }
    // The old folder is current again and has no such table, so the answer found in the moved
    // folder must not be kept.
    EXPECT_EQ(nameOf(c.collection.info("ghost")), "(none)");
}

TEST(KXEncodingCollectionTest, DefaultConvertersAreNewPassThroughConverters) {
    // The call is static and needs no collection, registered provider or framework folder.
    KXSharedPtr<KXEncodingConverter> first = KXEncodingCollection::defaultConverter();
    KXSharedPtr<KXEncodingConverter> second = KXEncodingCollection::defaultConverter();
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(first.get(), second.get());
    // UTF-8 passes through; bytes that are no UTF-8 do not reach the text.
    std::string text;
    // C3 A9 is a valid pair and is kept. C0 and FF can never occur in UTF-8, so each becomes its
    // own replacement character, EF BF BD.
    first->convertString(text, "caf\xC3\xA9 \xC0\xFF");
    EXPECT_EQ(text, "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(KXEncodingCollectionTest, AMissingDescriptionIsLookedForAgain) {
    FrameworkFolder folder;
    Collection c(folder);
    // The folder has no Encodings.xml yet. Both questions give empty results, and the failure must
    // not be remembered as a loaded, empty description.
    EXPECT_TRUE(c.collection.sets().empty());
    EXPECT_TRUE(c.collection.info("windows-1251").isNull());
    folder.write("Encodings.xml", Description);
    EXPECT_EQ(nameOf(c.collection.info("windows-1251")), "windows-1251");
}

TEST(KXEncodingCollectionTest, ADamagedDescriptionKeepsWhatCameBeforeTheDamage) {
    FrameworkFolder folder;
    std::string damaged = Description;
    // The group tag is 22 characters long, followed by a line end and four spaces. Keeping 30
    // characters therefore leaves the tag and "<en" from the next one, and the "<<<" added below
    // makes the XML malformed.
    damaged.resize(damaged.find("<group name=\"Unicode\">") + 30);
    damaged += "<<<";
    folder.write("Encodings.xml", damaged);
    Collection c(folder);
    EXPECT_EQ(nameOf(c.collection.info("koi8-r")), "koi8-r");
    EXPECT_EQ(nameOf(c.collection.info("utf-8")), "(none)");
    // The Unicode group was opened but received no complete encoding, so only the Cyrillic group
    // is listed.
    ASSERT_EQ(c.collection.sets().size(), 1u);
}

TEST(KXEncodingCollectionTest, AGroupInsideAnEncodingEndsTheDescriptionThere) {
    FrameworkFolder folder;
    std::string damaged = Description;
    // The text remains well-formed XML and only the nesting is wrong. The inner group sits inside
    // the UTF-8 encoding, before that encoding is closed.
    damaged.insert(damaged.find("<alias name=\"utf8\"/>"), "<group name=\"Inner\"></group>");
    folder.write("Encodings.xml", damaged);
    Collection c(folder);
    EXPECT_EQ(nameOf(c.collection.info("koi8-r")), "koi8-r");
    EXPECT_EQ(nameOf(c.collection.info("utf-8")), "(none)");
    // latin1 stands after the misplaced group in an otherwise good entry, so this shows that
    // reading does not resume later.
    EXPECT_EQ(nameOf(c.collection.info("latin1")), "(none)");
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(c.collection.sets().size(), 1u);
    EXPECT_EQ(c.collection.sets()[0]->name(), "Cyrillic");
}

TEST(KXEncodingCollectionTest, TheShippedDescriptionOffersTheBookEncodings) {
    StagedFramework staged;
    KXEncodingCollection collection;
    // Uses the real providers, so the result also depends on the encodings that the system's iconv
    // supports.
    registerProgramProviders(collection);
    for (const char *name :
         {"utf-8",        "us-ascii",     "windows-1250", "windows-1251", "windows-1252",
          "windows-1253", "windows-1254", "windows-1255", "windows-1256", "windows-1257",
          "windows-1258", "koi8-r",       "koi8-u",       "cp866",        "iso-8859-2",
          "iso-8859-5",   "iso-8859-15",  "gbk",          "gb2312",       "gb18030",
          "big5",         "euc-jp",       "shift_jis",    "euc-kr",       "cp949",
          "ISO-8859-1",   "1251",         "936"}) {
        // The list mixes main names, a name in capitals and the bare codes 1251 and 936, which all
        // go through the same lookup.
        EXPECT_FALSE(collection.info(name).isNull()) << name;
    }
    // The shipped description follows the same rule as the small one above: ISO-8859-1 is served
    // as windows-1252.
    EXPECT_EQ(nameOf(collection.info("iso-8859-1")), "windows-1252");
}
