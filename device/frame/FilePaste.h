#ifndef FILEPASTE_H
#define FILEPASTE_H

#include <QString>

#include <cstdint>

class FilePasteHost;

// Copy, cut and paste of the file browser's marked entries: the menu's copy
// or cut says what the next paste does, the paste checks the room on the
// destination storage, then copies or moves the entries in their order and
// rebuilds the index once at the end.
class FilePaste {
public:
    enum Mode { Nothing = 0, Copy = 1, Move = 2 };
    enum Result { Pasted = 0, NoSpace = 1, NothingToPaste = 2 };

    explicit FilePaste(FilePasteHost &host);

    // Start a copy or a cut: the marks are emptied for the user to set.
    void copy();
    void cut();
    // Pastes into the folder (a device path).
    Result paste(const QString &destination);

    int32_t pasteMode() const { return pasteMode_; }

private:
    FilePasteHost &host_;
    int32_t pasteMode_ = Nothing;
};

#endif // FILEPASTE_H
