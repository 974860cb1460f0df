#ifndef OPENEBOOKKIND_H
#define OPENEBOOKKIND_H

#include <QString>

// The open type of a file name (suffixes in any case), and the big-file
// flags of its kind; -1 for a file no reader shows. ePub goes to the kit
// when kitEpub is set or the path holds "Digital Editions".
struct OpenEbookKind {
    int type = -1;
    bool bigFile = false;
    bool fb2 = false;
    bool htm = false;
    bool chmOrHtm = false;
};
OpenEbookKind openEbookKind(const QString &fileName, const QString &path, long long size,
                            bool kitEpub);

#endif // OPENEBOOKKIND_H
