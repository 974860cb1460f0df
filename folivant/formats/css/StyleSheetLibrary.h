#ifndef STYLESHEETLIBRARY_H
#define STYLESHEETLIBRARY_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "KXSharedPtr.h"
#include "KXUserData.h"
#include "StyleSheetTable.h"

class KXUserDataHolder;

// The style sheets of one book, each read once however many of its
// documents name it, and all of them held within one budget: a sheet no
// document uses now makes way for a new one, the longest unused first, and
// the rules of a new sheet past the room left are dropped. Hung on the
// book's model, so that every reading pass of the book finds it.
class StyleSheetLibrary : public KXUserData {
public:
    using Fill = std::function<void(StyleSheetTable &)>;

    explicit StyleSheetLibrary(std::size_t budget = StyleSheetTable::DefaultBudget);

    // The one of the book held on holder, made there when it has none.
    static KXSharedPtr<StyleSheetLibrary> of(KXUserDataHolder &holder);
    // Lets the holder's sheets go, once no pass of the book is to come.
    static void release(KXUserDataHolder &holder);

    // The sheet held under name, null when none is.
    KXSharedPtr<StyleSheetTable> find(const std::string &name);
    // The sheet named name, read by fill unless it is held, into the room
    // about textBytes of CSS need; null when no room is left at all. A
    // sheet is in use while a pointer other than the library's own holds
    // it.
    KXSharedPtr<StyleSheetTable> add(const std::string &name, std::size_t textBytes,
                                     const Fill &fill);
    // A sheet read for one use, never found again: it counts while in use.
    // Null when no room is left.
    KXSharedPtr<StyleSheetTable> privateSheet(std::size_t textBytes, const Fill &fill);

    std::size_t cost() const { return myCost; }
    std::size_t budget() const { return myBudget; }
    // How many times fill was called: a test's count of sheets read.
    std::size_t sheetsRead() const { return mySheetsRead; }

private:
    struct Held {
        KXSharedPtr<StyleSheetTable> sheet;
        std::size_t cost;
        std::uint64_t lastUse;
    };

    KXSharedPtr<StyleSheetTable> read(const std::string &name, std::size_t textBytes,
                                      const Fill &fill);
    void makeRoom(std::size_t wanted);
    std::size_t costOf(const std::string &name, const StyleSheetTable &sheet) const;

    const std::size_t myBudget;
    std::size_t myCost = 0;
    std::uint64_t myUses = 0;
    std::size_t mySheetsRead = 0;
    // By name; private sheets under names no document can give.
    std::map<std::string, Held> mySheets;
    std::uint64_t myPrivateSheets = 0;
};

#endif // STYLESHEETLIBRARY_H
