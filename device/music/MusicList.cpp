/*
 * Keeps a growable array of heap-copied strings in one process-wide list. Appending copies the
 * text and widens the array when it is full, while the other calls differ in what they release:
 * entries and array, nothing, or the entries alone. The array may stay allocated with a capacity
 * of 0, and the next append then resizes it to 10 slots.
 */
#include "MusicList.h"

#include <cstdlib>
#include <cstring>

MusicListRecord MusicList;

void musicListAppend(MusicListRecord *list, const char *text) {
    if (!list || !text) {
        return;
    }
    if (!list->info || list->count >= list->capacity) {
        // The array of a list whose counts were reset is reused from its start.
        const uint32_t capacity = list->info ? list->capacity + 10 : 10;
        // The list's pointer is replaced only after realloc succeeds; on failure the old array and
        // its entries stay owned by the list.
        void *grown = std::realloc(list->info, capacity * sizeof(char *));
        if (!grown) {
            return;
        }
        list->info = static_cast<char **>(grown);
        list->capacity = capacity;
    }
    char *copy = strdup(text);
    if (!copy) {
        return;
    }
    list->info[list->count++] = copy;
}

void musicListFree(MusicListRecord *list) {
    if (!list || !list->info) {
        return;
    }
    for (uint32_t i = 0; i < list->count; ++i) {
        std::free(list->info[i]);
    }
    std::free(list->info);
    list->info = nullptr;
    list->capacity = 0;
    list->count = 0;
}

void clearMusicList(MusicListRecord *list) {
    if (!list) {
        return;
    }
    list->info = nullptr;
    list->capacity = 0;
    list->count = 0;
}

void resetMusicListCounts() {
    // The entries go with their counts: nothing else could reach them.
    for (uint32_t i = 0; i < MusicList.count; ++i) {
        std::free(MusicList.info[i]);
    }
    MusicList.capacity = 0;
    MusicList.count = 0;
}
