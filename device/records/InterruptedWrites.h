#ifndef INTERRUPTEDWRITES_H
#define INTERRUPTEDWRITES_H

#include <QString>
#include <QStringList>

// What a save or a download cut short (power loss, a killed program) leaves
// behind: the temporary file of a replaced file, "<name>.XXXXXX" beside it
// (six letters or digits), and a download's "<name>.temp". Start-up removes
// them, and nothing else: only regular files of exactly these forms, only
// in the folders the program writes.
class InterruptedWrites {
public:
    // The temporaries of the given files (full paths): "<path>.XXXXXX".
    static int removeTemporaries(const QStringList &paths);
    // The ".temp" files of a download folder.
    static int removeDownloadTemps(const QString &folder);
    // Both, for the record files of the data etc folder, the network set-up's
    // files and the given download folders (full paths).
    static int removeAll(const QStringList &downloadFolders);
};

#endif // INTERRUPTEDWRITES_H
