/*
 * Checks how a pair of entries, one for the encoding set and one for the encoding, shows,
 * remembers and stores a choice. The set entry works on the encoding entry, so selecting a set
 * changes the values the other one offers. Entries deal in visible names and list positions, while
 * what is stored is the encoding's own name; the two helpers translate between them. Nothing is
 * stored until onAccept() is called with the text on show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbstractEncodingEntry.h"
#include "BooksDBTestScope.h"
#include "EncodingEntry.h"
#include "EncodingSetEntry.h"
#include "KXEncodingCollection.h"
#include "KXEncodingConverterInfo.h"
#include "KXStringOption.h"

namespace {

// Records what acceptance hands on.
class EncodingEntryTestEntry : public AbstractEncodingEntry {
public:
    using AbstractEncodingEntry::AbstractEncodingEntry;
    // onAccept() gets here only when there is something to write, so an empty list after it means
    // that the value was left alone.
    void onAcceptValue(const std::string &encodingName) override {
        accepted.push_back(encodingName);
    }
    std::vector<std::string> accepted;
};

// The name must be in the collection, as the info found for it is used without a check.
std::string encodingEntryTestVisible(const std::string &name) {
    return KXEncodingCollection::Instance().info(name)->visibleName();
}

// Selections are made by position, so tests look up the position of a value first. Gives the first
// match, or -1 when the value is not in the list.
int encodingEntryTestIndex(const std::vector<std::string> &list, const std::string &value) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

class EncodingEntryTest : public testing::Test {
protected:
    BooksDBTestScope scope;
};

TEST_F(EncodingEntryTest, AutoIsShownAloneAndNeverWritten) {
    EncodingEntryTestEntry entry("auto");
    EncodingSetEntry set(entry);
    EXPECT_FALSE(entry.isActive());
    // With "auto" the entry is inactive and offers that word alone, and there are no sets to
    // choose from.
    EXPECT_EQ(std::vector<std::string>{"auto"}, entry.values());
    EXPECT_EQ("auto", entry.initialValue());
    EXPECT_TRUE(set.values().empty());
    EXPECT_EQ("auto", set.initialValue());
    entry.onAccept("auto");
    EXPECT_TRUE(entry.accepted.empty());
}

TEST_F(EncodingEntryTest, TheEncodingInForceIsMarkedAndAcceptedUnchangedWritesNothing) {
    struct Case {
        std::string current;
        std::string set;    // empty: the first set
        std::string marked; // encoding name marked; empty: the set's first
    };
    // Names are matched without regard to case and through aliases, but "auto" is matched exactly:
    // "AUTO" counts as an unknown encoding and leaves the entry active.
    const Case cases[] = {
        {"koi8-r", "Cyrillic", "koi8-r"},
        {"CP1251", "Cyrillic", "windows-1251"}, // alias, other case
        {"KOI8-R", "Cyrillic", "koi8-r"},
        {"AUTO", "", ""},      // not "auto", not in the collection
        {"x-klingon", "", ""}, // unknown
        {"", "", ""},
    };
    // An encoding outside the collection belongs to no set, so the entries fall back to the first
    // one.
    const std::string firstSet = KXEncodingCollection::Instance().sets().front()->name();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.current);
        EncodingEntryTestEntry entry(c.current);
        EncodingSetEntry set(entry);
        EXPECT_TRUE(entry.isActive());
        EXPECT_EQ(c.set.empty() ? firstSet : c.set, set.initialValue());
        // For an unknown name the first encoding of that set is marked, although it is not the
        // value in force.
        const std::string marked =
            c.marked.empty() ? entry.values().front() : encodingEntryTestVisible(c.marked);
        EXPECT_EQ(marked, entry.initialValue());
        // Accepting what is shown keeps the value in force, also a name the
        // collection does not know.
        entry.onAccept(entry.initialValue());
        EXPECT_TRUE(entry.accepted.empty());
    }
}

TEST_F(EncodingEntryTest, PicksAreRememberedPerSetAndTheShownOneIsStored) {
    EncodingEntryTestEntry entry("koi8-r");
    EncodingSetEntry set(entry);
    const std::vector<std::string> sets = set.values();
    const int cyrillic = encodingEntryTestIndex(sets, "Cyrillic");
    const int western = encodingEntryTestIndex(sets, "Western European");
    // A -1 from the lookup must not be passed on as a selection.
    ASSERT_GE(cyrillic, 0);
    ASSERT_GE(western, 0);

    // Nothing was picked in this set yet, so its first encoding is marked.
    set.onValueSelected(western);
    EXPECT_EQ(entry.values().front(), entry.initialValue());
    const std::string cp850 = encodingEntryTestVisible("cp850");
    entry.onValueSelected(encodingEntryTestIndex(entry.values(), cp850));
    // Going back brings up koi8-r again, and the return to the Western set below finds cp850: a
    // switch loses neither choice.
    set.onValueSelected(cyrillic);
    EXPECT_EQ(encodingEntryTestVisible("koi8-r"), entry.initialValue());
    set.onValueSelected(western);
    EXPECT_EQ(cp850, entry.initialValue());
    entry.onAccept(entry.initialValue());
    // One write for the whole series of picks, and with the name cp850 rather than the visible
    // text.
    EXPECT_EQ(std::vector<std::string>{"cp850"}, entry.accepted);

    // An unknown value goes once the user picks: switching the set alone
    // counts as a pick.
    EncodingEntryTestEntry unknown("x-klingon");
    EncodingSetEntry unknownSet(unknown);
    // The positions found above hold here too, since the list of sets does not depend on the
    // entry.
    unknownSet.onValueSelected(cyrillic);
    unknown.onAccept(unknown.initialValue());
    // windows-1251 is the first of the Cyrillic set. It was never picked by hand, yet it replaces
    // x-klingon.
    EXPECT_EQ(std::vector<std::string>{"windows-1251"}, unknown.accepted);
}

TEST_F(EncodingEntryTest, AnOptionStoresTheChosenNameAndTheDefaultAsUnset) {
    KXStringOption option("encoding", "Encoding", "Default", "windows-1252");
    // koi8-r puts the entry in the Cyrillic set, so cp866 can be picked below without a set entry.
    option.setValue("koi8-r");
    {
        EncodingEntry entry(option);
        entry.onValueSelected(
            encodingEntryTestIndex(entry.values(), encodingEntryTestVisible("cp866")));
        entry.onAccept(entry.initialValue());
    }
    // A new option object with the same group and name shows that the value was stored, not just
    // kept in the first object.
    EXPECT_EQ("cp866", KXStringOption("encoding", "Encoding", "Default", "windows-1252").value());
    {
        EncodingEntry entry(option);
        EncodingSetEntry set(entry);
        set.onValueSelected(encodingEntryTestIndex(set.values(), "Western European"));
        // The position has to be looked up after the set was switched, because values() then lists
        // the Western encodings.
        entry.onValueSelected(
            encodingEntryTestIndex(entry.values(), encodingEntryTestVisible("windows-1252")));
        entry.onAccept(entry.initialValue());
    }
    EXPECT_EQ("windows-1252", option.value());
    // Reading with another default tells an unset option from one that holds windows-1252: a
    // stored value would win over "x".
    EXPECT_EQ("x", KXStringOption("encoding", "Encoding", "Default", "x").value());
}

} // namespace
