/*
 * Holds the fixed tables that describe the pop-up menus, and the lookups over them. A key is first
 * turned into a band, one of twelve rows down the screen's edge; kind and band together then find
 * the entry with its action and value. MainMenu takes the rectangle and the picture from the kinds
 * table and carries out the entries. The tables do not change once they are built, so the pointers
 * handed out stay valid.
 */
#include "MenuEntries.h"

namespace {

// The index is the band, counted from the top: key 10 is band 0 and key 11 is band 11. The ten
// position keys below are bands 1 to 10 in the same order, so a change to one array needs the same
// change in the other.
const int menuEntriesBandKeys[12] = {10, 5, 4, 12, 6, 2, 9, 8, 7, 13, 3, 11};
const int menuEntriesPositionKeys[10] = {5, 4, 12, 6, 2, 9, 8, 7, 13, 3};

} // namespace

// Indexed by kind, 0 to 30. MainMenu sizes a menu from these counts only when the kind has no row
// in menuKinds(), so a count need not match the entries: kind 14 has 5 here but seven entries.
const uint8_t MenuItemCount[31] = {10, 5,  11, 9,  9, 5,  7, 4, 6, 6, 5, 5, 4, 5, 5, 2,
                                   12, 11, 4,  10, 4, 11, 5, 6, 4, 3, 4, 3, 3, 3, 12};

// A band outside 0 to 11 gives 0, a number no key in the table has.
int menuBandKey(int band) {
    return band >= 0 && band < 12 ? menuEntriesBandKeys[band] : 0;
}

// An unknown key gives -1, because 0 is a real band.
int menuKeyBand(int key) {
    for (int band = 0; band < 12; ++band) {
        if (menuEntriesBandKeys[band] == key) {
            return band;
        }
    }
    return -1;
}

int menuPositionKey(int position) {
    return position >= 1 && position <= 10 ? menuEntriesPositionKeys[position - 1] : 0;
}

// Key 12 gives position 3. Keys 10 and 11 lie outside the ten positions and give 0, like an
// unknown key.
int menuKeyPosition(int key) {
    for (int p = 0; p < 10; ++p) {
        if (menuEntriesPositionKeys[p] == key) {
            return p + 1;
        }
    }
    return 0;
}

const QVector<MenuKind> &menuKinds() {
    // The number before the picture name is the band the menu starts at, and the top edge follows
    // from it as 67 * band - 3: band 5 starts at 332 and band 10 at 667, while band 0 stays at 0.
    // The last two numbers size the picture label, which can be shorter than the dialog, as for
    // kind 7 with 138 against 268.
    static const QVector<MenuKind> kinds = {
        {0, 444, 131, 156, 670, 2, "/fileExplorerSubMenu.png", 156, 670},
        {1, 444, 131, 156, 335, 2, "/musicPlaySubMenu.png", 156, 335},
        {5, 444, 131, 156, 335, 2, "/bookMarkSubMenu.png", 156, 335},
        {6, 444, 131, 156, 469, 2, "/photoExplorerSubMenu.png", 156, 467},
        {7, 444, 131, 156, 268, 2, "/bookMarkdescriptionSubMenu.png", 156, 138},
        {8, 444, 131, 156, 402, 2, "/bookshelfSubMenu.png", 156, 402},
        {9, 444, 131, 156, 402, 2, "/recentSubMenu.png", 156, 402},
        {14, 444, 332, 156, 469, 5, "/autoShutDownSubMenu.png", 156, 473},
        {15, 260, 667, 340, 134, 10, "/factorySetSubMenu.png", 340, 134},
        {16, 444, 64, 156, 804, 1, "", 156, 737},
        {22, 444, 131, 156, 335, 2, "/favouriteSubMenu.png", 156, 335},
        {23, 444, 131, 156, 402, 2, "/newsShelfSubMenu.png", 156, 402},
        {24, 444, 265, 156, 268, 4, "/keyIndexSubMenu.png", 156, 268},
        {25, 444, 332, 156, 201, 5, "/assitEncryptSubMenu.png", 156, 201},
        {27, 444, 600, 156, 201, 9, "/setDLPathSubMenu.png", 156, 201},
        {28, 444, 600, 156, 201, 9, "/formatPathSubMenu.png", 156, 201},
        {30, 444, 0, 156, 804, 0, "/bookshelfSubMenuX.png", 156, 797},
    };
    return kinds;
}

// Answers null for a kind without a row, such as 2, so the result has to be tested before use.
const MenuKind *menuKind(int kind) {
    for (const MenuKind &k : menuKinds()) {
        if (k.kind == kind) {
            return &k;
        }
    }
    return nullptr;
}

// Kind 16 has no rows, because what its keys mean depends on the page shown; MainMenu sends them
// to LanguageMenuKey.
const QVector<MenuEntry> &menuEntries() {
    using A = MenuAction;
    // The last number means what the action makes of it: minutes for AutoPowerOff, the key number
    // for WepKey, an array index for WepAuth. Kinds 24 and 25 have no Return row, so key 11 does
    // nothing there.
    static const QVector<MenuEntry> entries = {
        {0, 2, "Cut", A::FileBrowserCut, 0},
        {0, 3, "Copy", A::FileBrowserCopy, 0},
        {0, 4, "Delete", A::FileBrowserDelete, 0},
        {0, 5, "Paste", A::FileExplorerPaste, 0},
        {0, 6, "Add to Favorites", A::FileBrowserFavourite, 0},
        {0, 7, "Go to page", A::Gotopage, 0},
        {0, 8, "New Folder", A::NewFolder, 0},
        {0, 9, "Search", A::Search, 0},
        {0, 10, "Music", A::Music, 0},
        {0, 11, "Return", A::Return, 0},

        {1, 2, "My Favorites", A::Favourites, 0},
        {1, 3, "Add to Favorites", A::MusicPlaylistFavourite, 0},
        {1, 4, "Go to page", A::Gotopage, 0},
        {1, 5, "Search", A::Search, 0},
        {1, 6, "Return", A::Return, 0},

        {5, 2, "Delete", A::BookMarksDelete, 0},
        {5, 3, "Go to page", A::Gotopage, 0},
        {5, 4, "Search", A::Search, 0},
        {5, 5, "Music", A::Music, 0},
        {5, 6, "Return", A::Return, 0},

        {6, 2, "My Favorites", A::Favourites, 0},
        {6, 3, "Add to Favorites", A::PhotoExplorerFavourite, 0},
        {6, 4, "Go to page", A::Gotopage, 0},
        {6, 5, "Search", A::Search, 0},
        {6, 6, "Thumbnails", A::Thumbnails, 0},
        {6, 7, "Music", A::Music, 0},
        {6, 8, "Return", A::Return, 0},

        {7, 2, "Delete", A::BookMarkDescriptionDelete, 0},
        {7, 3, "Return", A::Return, 0},

        {8, 2, "My Favorites", A::Favourites, 0},
        {8, 3, "Add to Favorites", A::BookShelfFavourite, 0},
        {8, 4, "Go to page", A::Gotopage, 0},
        {8, 5, "Search", A::Search, 0},
        {8, 6, "Music", A::Music, 0},
        {8, 7, "Return", A::Return, 0},

        {9, 2, "Delete", A::RecentDelete, 0},
        {9, 3, "Add to Favorites", A::RecentFavourite, 0},
        {9, 4, "Go to page", A::Gotopage, 0},
        {9, 5, "Search", A::Search, 0},
        {9, 6, "Music", A::Music, 0},
        {9, 7, "Return", A::Return, 0},

        {14, 5, "10 minutes", A::AutoPowerOff, 10},
        {14, 6, "20 minutes", A::AutoPowerOff, 20},
        {14, 7, "30 minutes", A::AutoPowerOff, 30},
        {14, 8, "60 minutes", A::AutoPowerOff, 60},
        {14, 9, "120 minutes", A::AutoPowerOff, 120},
        {14, 10, "Disable", A::AutoPowerOff, 0},
        {14, 11, "Return", A::Close, 0},

        {15, 10, "Return", A::Close, 0},
        {15, 11, "Confirm: user settings will be lost", A::Accept, 0},

        {22, 2, "Delete", A::FavouriteDelete, 0},
        {22, 3, "Go to page", A::Gotopage, 0},
        {22, 4, "Search", A::Search, 0},
        {22, 5, "Music", A::Music, 0},
        {22, 6, "Return", A::Return, 0},

        {23, 2, "My Favorites", A::Favourites, 0},
        {23, 3, "Add to Favorites", A::NewspaperShelfFavourite, 0},
        {23, 4, "Go to page", A::Gotopage, 0},
        {23, 5, "Search", A::Search, 0},
        {23, 6, "Music", A::Music, 0},
        {23, 7, "Return", A::Return, 0},

        {24, 4, "Key1", A::WepKey, 1},
        {24, 5, "Key2", A::WepKey, 2},
        {24, 6, "Key3", A::WepKey, 3},
        {24, 7, "Key4", A::WepKey, 4},

        {25, 5, "Open", A::WepAuth, 0},
        {25, 6, "Share", A::WepAuth, 1},
        {25, 7, "Auto", A::WepAuth, 2},

        {27, 9, "SD Card", A::DownloadPath, 0},
        {27, 10, "Internal Memory", A::DownloadPath, 1},
        {27, 11, "Return", A::Close, 0},

        {28, 9, "SD Card", A::FormatTarget, 0},
        {28, 10, "Internal Memory", A::FormatTarget, 1},
        {28, 11, "Return", A::FormatTarget, 2},

        {30, 0, "Refresh", A::ShelfSignal, 0},
        {30, 1, "Display Mode", A::ShelfSignal, 1},
        {30, 2, "Display Book Cover", A::ShelfSignal, 2},
        {30, 3, "Sort by Name", A::SortByName, 0},
        {30, 4, "Sort by Author", A::SortEntry, 1},
        {30, 5, "Sort by Type", A::SortEntry, 2},
        {30, 6, "My Favorites", A::Favourites, 0},
        {30, 7, "Add to Favorites", A::ShelfFavourite, 0},
        {30, 8, "Go to page", A::Gotopage, 0},
        {30, 9, "Search", A::Search, 0},
        {30, 10, "Music", A::Music, 0},
        {30, 11, "Return", A::Return, 0},
    };
    return entries;
}

// For kind 14, key 9 is band 6 and so finds "20 minutes". The first matching row wins, so a second
// row with the same kind and band would never be reached.
const MenuEntry *menuEntry(int kind, int key) {
    const int band = menuKeyBand(key);
    if (band < 0) {
        return nullptr;
    }
    for (const MenuEntry &entry : menuEntries()) {
        if (entry.kind == kind && entry.band == band) {
            return &entry;
        }
    }
    return nullptr;
}
