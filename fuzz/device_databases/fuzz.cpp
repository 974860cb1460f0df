// The databases that come back from a PC over USB or sit on the card: the
// untrusted bytes are the database file, read by the check the USB import
// makes, the cover readers, the page references and the library lists.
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
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string path =
        writeDeviceFuzzFile(DeviceRoot::dataFolder() + "/.Folivant/bookcover.db", bytes);
    const QString db = QString::fromStdString(path);

    UsbDatabaseSync::tablesOf(path);
    UsbDatabaseSync::isSound(path, {"Files", "Books", "PageRef"});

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
