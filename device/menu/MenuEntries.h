#ifndef MENUENTRIES_H
#define MENUENTRIES_H

#include <QString>
#include <QVector>

#include <cstdint>

// The one table of the pop-up menu: every kind's rectangle and picture, and
// every entry with its band, caption and action. The key handler looks keys
// up here and the pictures are drawn from here, so an entry's words always
// lie beside the key that chooses it.

// The screen's twelve 67-pixel key bands and their key codes.
constexpr int MenuBandPitch = 67;
int menuBandKey(int band); // key code of a band, 0 outside 0..11
int menuKeyBand(int key);  // band of a key code, -1 for none
// Keys of positions 1 to 10 (the home screen's order).
int menuPositionKey(int position);
int menuKeyPosition(int key); // 1..10, 0 for none

enum class MenuAction : uint8_t {
    None,
    Return, // close with a full refresh
    Close,  // close
    Accept, // accept
    FileBrowserCut,
    FileBrowserCopy,
    FileBrowserDelete,
    FileExplorerPaste,
    FileBrowserFavourite,
    MusicPlaylistFavourite,
    BookMarksDelete,
    BookMarkDescriptionDelete,
    PhotoExplorerFavourite,
    BookShelfFavourite,
    NewspaperShelfFavourite,
    RecentDelete,
    RecentFavourite,
    FavouriteDelete,
    ShelfFavourite, // by the shelf's status
    Gotopage,
    NewFolder,
    Search,
    Music,
    Favourites,
    Thumbnails,
    AutoPowerOff, // value: minutes
    WepKey,       // value: slot 1..4
    WepAuth,      // value: 0 Open, 1 Share, 2 Auto
    DownloadPath, // value: 0 SD card, 1 internal memory
    FormatTarget, // value: 0, 1 accept; 2 close
    ShelfSignal,  // value: the shelf signal, after a close with full refresh
    SortByName,
    SortEntry, // value: bookmarks mode
};

struct MenuEntry {
    uint8_t kind;
    uint8_t band;
    const char *caption; // as drawn, translated in the context "MainMenu"
    MenuAction action;
    int value;
};

struct MenuKind {
    uint8_t kind;
    int x, y, width, height;
    uint8_t firstBand;
    const char *picture; // "/name.png" in the language folder; empty for kind 16
    int labelWidth, labelHeight;
};

// The kinds screens open, in kind order.
const QVector<MenuKind> &menuKinds();
// Null for a kind no screen opens.
const MenuKind *menuKind(int kind);
// Every entry, kind by kind, band by band.
const QVector<MenuEntry> &menuEntries();
// The entry of a kind's key, or null.
const MenuEntry *menuEntry(int kind, int key);
// Row counts of kinds 0 to 30.
extern const uint8_t MenuItemCount[31];

#endif // MENUENTRIES_H
