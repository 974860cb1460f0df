#ifndef DOWNLOADDESCRIPTOR_H
#define DOWNLOADDESCRIPTOR_H

#include <QString>
#include <QStringList>

// The save type the last parsed descriptor gave ("finance" or another).
extern QString g_autoDownloadSaveType;

// Reads download descriptors from the entry table of the last loaded store
// page: a run of entries of one top-level item (same first four path
// characters, any case). A "downlist" descriptor gives a base link and the
// names of the items not yet on the device; a "download" one a file's
// address, name, save type, size and digest. Fields missing from a
// descriptor keep their earlier values, as the automatic download expects.
class DownloadDescriptor {
public:
    // Parses the descriptor that starts at entry scanIndex (below count).
    void parse(int scanIndex);

    int descriptorLast = 0;
    QString descriptorType;
    QString listBaseLink;
    QStringList listNames;
    QString itemUrl;
    QString itemFileName;
    // This descriptor's own size and digest (empty when it gives none), so
    // that a row keeps what its own page said.
    QString itemFileSize;
    QString itemFullMd5;
    // Whether the descriptor parsed last gave a file address of its own.
    bool itemUrlGiven = false;
};

#endif // DOWNLOADDESCRIPTOR_H
