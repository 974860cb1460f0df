#ifndef MUSICLIST_H
#define MUSICLIST_H

#include <cstdint>

// The player's tracks in play order: heap copies of their device paths
// (folder, "/", file name) as Latin-1 bytes. Changed only on the GUI thread
// while no player thread runs; the player thread reads it.
struct MusicListRecord {
    uint32_t capacity = 0;
    uint32_t count = 0;
    char **info = nullptr;
};

extern MusicListRecord MusicList;

// Appends a heap copy of text; nothing for a missing list or text, and the
// list stays as it was when memory runs out. Slots grow ten at a time.
void musicListAppend(MusicListRecord *list, const char *text);
// Frees every entry and the array; everything becomes 0.
void musicListFree(MusicListRecord *list);
// Forgets the array without freeing it.
void clearMusicList(MusicListRecord *list);
// Capacity and count of MusicList become 0 and its entries are freed; the
// array stays.
void resetMusicListCounts();

#endif // MUSICLIST_H
