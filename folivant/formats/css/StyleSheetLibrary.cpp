#include "StyleSheetLibrary.h"

#include <algorithm>

#include "KXUserData.h"

static const char *const StyleSheetLibraryName = "styleSheets";

StyleSheetLibrary::StyleSheetLibrary(std::size_t budget) : myBudget(budget) {}

KXSharedPtr<StyleSheetLibrary> StyleSheetLibrary::of(KXUserDataHolder &holder) {
    KXSharedPtr<StyleSheetLibrary> library =
        holder.getUserData(StyleSheetLibraryName).dynamicCast<StyleSheetLibrary>();
    if (library.isNull()) {
        library = KXSharedPtr<StyleSheetLibrary>(new StyleSheetLibrary());
        holder.addUserData(StyleSheetLibraryName, library);
    }
    return library;
}

void StyleSheetLibrary::release(KXUserDataHolder &holder) {
    holder.removeUserData(StyleSheetLibraryName);
}

std::size_t StyleSheetLibrary::costOf(const std::string &name, const StyleSheetTable &sheet) const {
    return sizeof(StyleSheetTable) + 16 + 32 + sizeof(std::string) + sizeof(Held) +
           StyleSheetTable::stringCost(name) + sheet.cost();
}

// The CSS of a rule is some forty bytes; what it holds once read is about
// eight times that.
static std::size_t styleSheetLibraryNeed(std::size_t textBytes) {
    return textBytes > (static_cast<std::size_t>(-1) - 4096) / 8 ? static_cast<std::size_t>(-1)
                                                                 : textBytes * 8 + 4096;
}

void StyleSheetLibrary::makeRoom(std::size_t wanted) {
    while (myBudget - std::min(myCost, myBudget) < wanted) {
        auto oldest = mySheets.end();
        for (auto it = mySheets.begin(); it != mySheets.end(); ++it) {
            if (it->second.sheet.useCount() == 1 &&
                (oldest == mySheets.end() || it->second.lastUse < oldest->second.lastUse)) {
                oldest = it;
            }
        }
        if (oldest == mySheets.end()) {
            return;
        }
        myCost -= oldest->second.cost;
        mySheets.erase(oldest);
    }
}

// Null when not even an empty sheet finds room: the document's sheets so
// far take all of it.
KXSharedPtr<StyleSheetTable> StyleSheetLibrary::read(const std::string &name, std::size_t textBytes,
                                                     const Fill &fill) {
    makeRoom(styleSheetLibraryNeed(textBytes) + StyleSheetTable::stringCost(name));
    KXSharedPtr<StyleSheetTable> sheet(new StyleSheetTable());
    const std::size_t overhead = costOf(name, *sheet);
    const std::size_t room = myBudget - std::min(myCost, myBudget);
    if (room <= overhead) {
        return KXSharedPtr<StyleSheetTable>();
    }
    sheet->setBudget(room - overhead);
    fill(*sheet);
    ++mySheetsRead;
    const std::size_t cost = costOf(name, *sheet);
    myCost += cost;
    mySheets.emplace(name, Held{sheet, cost, name[0] == '\0' ? 0 : ++myUses});
    return sheet;
}

KXSharedPtr<StyleSheetTable> StyleSheetLibrary::find(const std::string &name) {
    const auto found = mySheets.find(name);
    if (found == mySheets.end()) {
        return KXSharedPtr<StyleSheetTable>();
    }
    found->second.lastUse = ++myUses;
    return found->second.sheet;
}

KXSharedPtr<StyleSheetTable> StyleSheetLibrary::add(const std::string &name, std::size_t textBytes,
                                                    const Fill &fill) {
    KXSharedPtr<StyleSheetTable> held = find(name);
    if (!held.isNull()) {
        return held;
    }
    // A name that would take a good part of the room is not kept to be
    // found again.
    if (StyleSheetTable::stringCost(name) > myBudget / 16) {
        return privateSheet(textBytes, fill);
    }
    return read(name, textBytes, fill);
}

KXSharedPtr<StyleSheetTable> StyleSheetLibrary::privateSheet(std::size_t textBytes,
                                                             const Fill &fill) {
    // A name begins with a zero byte nowhere else: a path or a sheet's text
    // never does. Unused, it is the first to make way, as the oldest (read
    // gives it no use).
    std::string name(1, '\0');
    name += std::to_string(++myPrivateSheets);
    return read(name, textBytes, fill);
}
