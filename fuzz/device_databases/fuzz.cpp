// The databases that come back from a PC over USB or sit on the card: the
// untrusted bytes are the database file, read by the cover readers, the
// page references and the library lists, and with the write-ahead log
// after a "====" line taken back as the USB import takes a PC's books.db
// (copied, the log folded in, checked against the file alone as the
// reader's own, renamed into place).
#include "../support/DeviceFuzz.h"

#include "CoverDBHandle.h"
#include "FileInfoManage.h"
#include "ReadingCovers.h"
#include "ReadingPageRefs.h"
#include "UsbDatabaseSync.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void startGui() {
    static int argc = 1;
    static char name[] = "fuzz_device_databases";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        new QGuiApplication(argc, argv);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    startGui();
    clearDeviceFuzzFolder(DeviceRoot::dataFolder() + "/.Folivant");
    const std::vector<std::string> parts = deviceFuzzParts(data, size, 2);
    const std::string &bytes = parts[0];
    const std::string path =
        writeDeviceFuzzFile(DeviceRoot::dataFolder() + "/.Folivant/bookcover.db", bytes);
    const QString db = QString::fromStdString(path);

    UsbDatabaseSync::tablesOf(path);
    UsbDatabaseSync::isSound(path, {"Files", "Books", "PageRef"});

    clearDeviceFuzzFolder(DeviceRoot::flashMountPoint());
    const std::string outside =
        writeDeviceFuzzFile(DeviceRoot::flashMountPoint() + "/books.db", bytes);
    if (!parts[1].empty()) {
        writeDeviceFuzzFile(DeviceRoot::flashMountPoint() + "/books.db-wal", parts[1]);
    }
    const std::string own =
        writeDeviceFuzzFile(DeviceRoot::dataFolder() + "/.Folivant/books.db", bytes);
    UsbDatabaseSync::takeOutside(outside, own);

    for (const int id : {1, 0, -1}) {
        CoverDBHandle covers;
        covers.findBookCover(id, db);
        covers.readBookCoverBytes(id, db);
        QPixmap pixmap;
        covers.readBookCoverImage(id, pixmap, db);
        DBObjectList rows;
        covers.readPageRefs(rows, id, db);
        ReadingCovers::find(id, db);
        std::vector<PagePosition> starts;
        ReadingPageRefs::read(id, starts, db);
    }

    DBObjectList rows;
    fileInfoManage.readAllSeries(rows, db);
    rows.clear();
    fileInfoManage.readAllAuthors(rows, db);
    rows.clear();
    fileInfoManage.readBooksOfAuthor(rows, 1, db);
    rows.clear();
    fileInfoManage.readBooksOfSeries(rows, 1, db);
    return 0;
}
