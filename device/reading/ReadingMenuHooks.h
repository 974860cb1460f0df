#ifndef READINGMENUHOOKS_H
#define READINGMENUHOOKS_H

#include <QString>

#include <functional>

// What the reading menus ask of screens built elsewhere (the dictionary,
// the music playlist, the bookmark list); each installs its entry when it
// exists. An empty entry answers as stated.
struct ReadingMenuHooks {
    // Replaces the dictionary front-end's look-up for the reader: the
    // formatted entry of a word, empty for none (the panel shows the word).
    // Empty: the window's own front-end over the device's dictionaries.
    std::function<QString(const QString &word)> lookupForReader;
    // Opens the music playlist screen over the reading window, which stays
    // at its level below it. Empty: nothing.
    std::function<void()> openMusicPlaylist;
    // The bookmark list of the open book over the reading window. Empty:
    // nothing.
    std::function<void(const QString &bookPath)> showBookmarksOfOpenBook;

    static ReadingMenuHooks &installed();
};

#endif // READINGMENUHOOKS_H
