#ifndef STORAGEFORMATTER_H
#define STORAGEFORMATTER_H

#include <QString>

// The storage format behind the settings item: the card or the internal
// flash unmounted, made an empty FAT file system labelled with the device
// name, mounted again. Every step's result is checked: a failed step ends
// the format with a message and remounts what it can.
class StorageFormatter {
public:
    enum Result {
        Formatted,  // the storage holds a fresh file system
        NoCard,     // no card is mounted: nothing was done
        Failed,     // a step failed; nothing further was run
        NothingToDo // no storage chosen
    };

    // target: 0 the card, 1 the flash. Shows its messages through the menu
    // dialog hooks.
    static Result format(int target, const QString &deviceName);

    // The label the device name gives: Latin-1 ("?" for what it cannot
    // hold) made acceptable to the FAT formatter.
    static std::string volumeLabel(const QString &deviceName);
};

#endif // STORAGEFORMATTER_H
