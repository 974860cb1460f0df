#ifndef STOREPACKAGEUNPACKER_H
#define STOREPACKAGEUNPACKER_H

#include "StorePackage.h"

#include <QByteArray>

#include <vector>

// The open store package as the store's pages and the package opener see
// it: the member table (output path and offset of each member), the image
// of the last picture fetched, and whether the package is indexed.
extern int &g_packageIndexReady;
extern std::vector<StorePackage::Entry> g_packageMembers;
extern int g_packageMemberCount;
extern QByteArray g_packageImage;
extern int g_packageImageSize;

namespace test {
// The store's unpacker call: argv[1] "-x", argv[2] the package file,
// argv[3] the member's output path. A member path naming the package page
// (StorePageFolder + "home.json") indexes the package first and leaves the
// page text in g_packageJsonText; any other member path of the open
// package is delivered as text (g_packageJsonText) or picture
// (g_packageImage). 1 success, 0 failure, -1 the package cannot be read.
// The call is read by the unpacker's command layer (StorePackageCommand),
// "LZOP" included: where lzop would end the process, the call fails (0).
// Any other command (test, the listings, -d or -x to other files or
// folders, standard input or output) is run as lzop runs it, its listings
// on standard output and its messages on standard error and in
// storePackageMessages(): 1 when it ran without an error, else 0.
// Installs no handler, never ends the process.
int Lzop_File(int argc, char **argv);
} // namespace test

// Releases the package, its table and its buffers.
void freeStorePackageBuffers();
// The messages of the last unpacker call, for the log.
QStringList storePackageMessages();
// Makes this unpacker the one the store package opener of the records calls.
void installStorePackageUnpacker();

#endif // STOREPACKAGEUNPACKER_H
