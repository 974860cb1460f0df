/*
 * Turns the properties of a CSS rule into a style entry and keeps it by selector, with the
 * page-break flags in two maps of their own. addRule builds the entry first, prices everything the
 * rule would add, and touches the maps only when that fits the budget. An entry is found by its
 * exact key, while a break flag may also come from the class or the tag alone. buildStyleEntry
 * needs no table, so a lone style attribute goes through the same conversion.
 */
#include "StyleSheetTable.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "KXStringUtil.h"

bool StyleSheetTable::Key::operator<(const Key &other) const {
    // std::string compares its bytes as unsigned char, the shorter first.
    const int byTag = tag.compare(other.tag);
    // The class only orders keys with equal tags, so ("", "x") sorts before ("p", "a").
    if (byTag != 0) {
        return byTag < 0;
    }
    return styleClass.compare(other.styleClass) < 0;
}

// Raised before use, so the first table gets 1. Being atomic, it also gives different numbers to
// tables made on different threads.
static std::atomic<std::uint64_t> styleSheetTableIdentities{0};

StyleSheetTable::StyleSheetTable() : myIdentity(++styleSheetTableIdentities) {}

// What the allocator hands out for a string's bytes, none while they fit
// in the string itself.
std::size_t StyleSheetTable::stringCost(const std::string &text) {
    // Capacities 16 to 31 cost 48 and 32 costs 64: the terminator and 16 bytes are added, then the
    // sum is rounded up to a multiple of 16.
    return text.capacity() > 15 ? (text.capacity() + 1 + 31) / 16 * 16 : 0;
}

// A node of the map (its links, the key's two strings, the pointer), the
// entry and its count block, with what each allocation costs beside.
std::size_t StyleSheetTable::entryCost(const Key &key, const KXTextStyleEntry &entry) {
    return 32 + sizeof(Key) + sizeof(KXSharedPtr<KXTextStyleEntry>) + 16 +
           sizeof(KXTextStyleEntry) + 16 + 48 + stringCost(key.tag) + stringCost(key.styleClass) +
           stringCost(entry.fontFamily());
}

std::size_t StyleSheetTable::breakCost(const Key &key) {
    // Each break map keeps its own copy of the key, so the key's strings are charged again here.
    return 32 + sizeof(Key) + 16 + 16 + stringCost(key.tag) + stringCost(key.styleClass);
}

// The flag a page-break property stores, and whether it stores one.
static bool styleSheetTableBreak(const StyleSheetTable::PropertyMap &properties,
                                 const std::string &name, bool &flag) {
    const std::vector<std::string> &values = StyleSheetTable::propertyValues(properties, name);
    if (values.empty()) {
        return false;
    }
    const std::string &value = values.front();
    flag = value == "always" || value == "left" || value == "right";
    // "avoid" stores false, which is not the same as storing nothing: any other word, such as
    // "auto", leaves a flag from an earlier rule as it was.
    return flag || value == "avoid";
}

void StyleSheetTable::addRule(const std::string &tag, const std::string &styleClass,
                              const PropertyMap &properties) {
    // Such a rule is ignored without counting as dropped, so it cannot make the table full.
    if ((tag.empty() && styleClass.empty()) || properties.empty()) {
        return;
    }
    const Key key(tag, styleClass);
    KXSharedPtr<KXTextStyleEntry> entry = buildStyleEntry(properties);
    // For a selector already held, the map node and the key's strings are paid for. Only the entry
    // itself and its font family are counted, in the same terms as what the old entry frees.
    const auto held = myStyles.find(key);
    // What the rule adds, its page-break flags included, all or nothing.
    std::size_t adds = held == myStyles.end()
                           ? entryCost(key, *entry)
                           : stringCost(entry->fontFamily()) + sizeof(KXTextStyleEntry);
    bool before = false;
    bool after = false;
    const bool storesBefore = styleSheetTableBreak(properties, "page-break-before", before);
    const bool storesAfter = styleSheetTableBreak(properties, "page-break-after", after);
    // A flag that the key already has is overwritten in place and costs nothing.
    adds += storesBefore && myPageBreakBefore.count(key) == 0 ? breakCost(key) : 0;
    adds += storesAfter && myPageBreakAfter.count(key) == 0 ? breakCost(key) : 0;
    const std::size_t frees =
        held == myStyles.end() ? 0
                               : stringCost(held->second->fontFamily()) + sizeof(KXTextStyleEntry);
    // The freed bytes stand on the budget's side because subtracting them from an unsigned sum
    // could wrap. With cost and budget both 1000, a replacement that adds 300 and frees 300
    // passes, as 1300 is not above 1300.
    if (myCost + adds > myBudget + frees) {
        // From the first drop on, full() stays true, and a table parser then reports that it
        // accepts no more rules.
        ++myDroppedRules;
        return;
    }
    myCost = myCost + adds - frees;
    if (held == myStyles.end()) {
        myStyles.emplace(key, entry);
    } else {
        // The later rule replaces the entry whole. Properties that only the earlier rule had are
        // not carried over, unlike page-break flags, which stay until a rule stores new ones.
        held->second = entry;
    }
    if (storesBefore) {
        myPageBreakBefore[key] = before;
    }
    if (storesAfter) {
        myPageBreakAfter[key] = after;
    }
}

KXSharedPtr<KXTextStyleEntry> StyleSheetTable::styleEntry(const std::string &tag,
                                                          const std::string &styleClass) const {
    const auto it = myStyles.find(Key(tag, styleClass));
    return it != myStyles.end() ? it->second : KXSharedPtr<KXTextStyleEntry>();
}

bool StyleSheetTable::lookupBreak(const std::map<Key, bool> &breaks, const std::string &tag,
                                  const std::string &styleClass) {
    // Searched from the narrowest selector to the widest. The first stored flag wins even when it
    // is false, so "avoid" on p.note beats "always" on p.
    const Key keys[] = {Key(tag, styleClass), Key(std::string(), styleClass),
                        Key(tag, std::string())};
    for (const Key &key : keys) {
        const auto it = breaks.find(key);
        if (it != breaks.end()) {
            return it->second;
        }
    }
    return false;
}

bool StyleSheetTable::breakBefore(const std::string &tag, const std::string &styleClass) const {
    return lookupBreak(myPageBreakBefore, tag, styleClass);
}

bool StyleSheetTable::breakAfter(const std::string &tag, const std::string &styleClass) const {
    return lookupBreak(myPageBreakAfter, tag, styleClass);
}

const std::vector<std::string> &StyleSheetTable::propertyValues(const PropertyMap &properties,
                                                                const std::string &name) {
    // Never deleted, so references to it stay valid even while static objects are destroyed at
    // exit.
    static const std::vector<std::string> *const emptyValues = new std::vector<std::string>();
    const auto it = properties.find(name);
    return it != properties.end() ? it->second : *emptyValues;
}

// The first value word of a property, or null when it has none.
static const std::string *styleSheetTableFirstValue(const StyleSheetTable::PropertyMap &properties,
                                                    const std::string &name) {
    const std::vector<std::string> &values = StyleSheetTable::propertyValues(properties, name);
    return values.empty() ? nullptr : &values.front();
}

// 700 for "bold", 400 for "normal", N00 for a digit 1 to 9 and two zeros;
// 0 for anything else.
static int styleSheetTableFontWeight(const std::string &value) {
    if (value == "bold") {
        return 700;
    }
    if (value == "normal") {
        return 400;
    }
    if (value.size() == 3 && value[0] >= '1' && value[0] <= '9' && value[1] == '0' &&
        value[2] == '0') {
        return (value[0] - '0') * 100;
    }
    return 0;
}

KXSharedPtr<KXTextStyleEntry> StyleSheetTable::buildStyleEntry(const PropertyMap &properties) {
    KXSharedPtr<KXTextStyleEntry> entry(new KXTextStyleEntry());

    if (const std::string *align = styleSheetTableFirstValue(properties, "text-align")) {
        static const struct {
            const char *name;
            int alignment;
        } alignments[] = {{"justify", 4}, {"left", 1}, {"right", 2}, {"center", 3}};
        // A word not in the list leaves the alignment unset.
        for (const auto &candidate : alignments) {
            if (*align == candidate.name) {
                entry->setAlignmentType(candidate.alignment);
                break;
            }
        }
    }
    if (const std::string *weight = styleSheetTableFirstValue(properties, "font-weight")) {
        const int value = styleSheetTableFontWeight(*weight);
        // 0 leaves the modifier alone, so "bolder" neither sets nor clears bold, whereas "500"
        // switches it off and "600" switches it on.
        if (value != 0) {
            entry->setFontModifier(KXTextStyleEntry::FONT_MODIFIER_BOLD, value >= 600);
        }
    }
    if (const std::string *style = styleSheetTableFirstValue(properties, "font-style")) {
        // Unlike the weight, any word other than "italic" passes an explicit off.
        entry->setFontModifier(KXTextStyleEntry::FONT_MODIFIER_ITALIC, *style == "italic");
    }
    if (const std::string *variant = styleSheetTableFirstValue(properties, "font-variant")) {
        entry->setFontModifier(KXTextStyleEntry::FONT_MODIFIER_SMALLCAPS, *variant == "small-caps");
    }
    if (const std::string *family = styleSheetTableFirstValue(properties, "font-family")) {
        entry->setFontFamily(*family);
    }
    if (const std::string *size = styleSheetTableFirstValue(properties, "font-size")) {
        static const char *const sizes[] = {"xx-small", "x-small", "small",   "medium",
                                            "large",    "x-large", "xx-large"};
        for (int i = 0; i < 7; ++i) {
            if (*size == sizes[i]) {
                // "medium" is at index 3 and gives 0, "xx-small" gives -3 and "xx-large" 3. A
                // numeric size matches no word and sets nothing.
                entry->setFontSizeMagnification(static_cast<signed char>(i - 3));
                break;
            }
        }
    }
    applyLength(*entry, KXTextStyleEntry::LENGTH_LEFT_INDENT, properties, "margin-left");
    applyLength(*entry, KXTextStyleEntry::LENGTH_RIGHT_INDENT, properties, "margin-right");
    applyLength(*entry, KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA, properties,
                "text-indent");
    // Margin and padding are handed to the same length, margin first; they are not added together
    // here.
    applyLength(*entry, KXTextStyleEntry::LENGTH_SPACE_BEFORE, properties, "margin-top");
    applyLength(*entry, KXTextStyleEntry::LENGTH_SPACE_BEFORE, properties, "padding-top");
    applyLength(*entry, KXTextStyleEntry::LENGTH_SPACE_AFTER, properties, "margin-bottom");
    applyLength(*entry, KXTextStyleEntry::LENGTH_SPACE_AFTER, properties, "padding-bottom");
    return entry;
}

void StyleSheetTable::applyLength(KXTextStyleEntry &entry, KXTextStyleEntry::Length kind,
                                  const PropertyMap &properties, const std::string &name) {
    const std::string *value = styleSheetTableFirstValue(properties, name);
    if (value == nullptr) {
        return;
    }
    long size;
    int unit;
    if (stringEndsWith(*value, "%")) {
        // strtol stops at the first character that is no digit, so "50%" gives 50, and text
        // without a leading number gives 0.
        size = std::strtol(value->c_str(), nullptr, 10);
        unit = KXTextStyleEntry::SIZE_UNIT_PERCENT;
    } else if (stringEndsWith(*value, "em") || stringEndsWith(*value, "ex")) {
        // Kept in hundredths so that the fraction survives in an integer: "1.5em" becomes 150.
        const double scaled = stringToDouble(*value, 0.0) * 100.0;
        // Out of range of long is no meaningful length; keep it finite.
        size = (scaled > -1e15 && scaled < 1e15) ? static_cast<long>(scaled) : 0;
        unit = stringEndsWith(*value, "em") ? KXTextStyleEntry::SIZE_UNIT_EM_100
                                            : KXTextStyleEntry::SIZE_UNIT_EX_100;
    } else {
        size = std::strtol(value->c_str(), nullptr, 10);
        unit = KXTextStyleEntry::SIZE_UNIT_PIXEL;
    }
    // Only the low 16 bits are kept: -20 passes as 0xFFEC and comes back as -20, while 70000 wraps
    // to 4464.
    entry.setLength(kind, static_cast<std::int16_t>(static_cast<std::uint16_t>(size & 0xFFFF)),
                    unit);
}
