// Download descriptors: an untrusted store page flattened into the entry
// table and cut into descriptors the way the automatic download walks the
// batch-download list, every entry read once, whatever the page holds.
#include "DownloadDescriptor.h"
#include "StorePageJson.h"

#include <QFile>
#include <QTemporaryDir>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    static const QByteArray actual = QFile::encodeName(dir.path() + QStringLiteral("/list.actual"));
    Json::Value root;
    if (parseAndFlattenJson(QByteArray(reinterpret_cast<const char *>(data), int(size)), actual,
                            "input", root) != 0) {
        return 0;
    }
    DownloadDescriptor descriptor;
    int scan = 0;
    int parses = 0;
    while (scan < g_jsonEntryTable.count) {
        descriptor.parse(scan);
        // Every parse takes at least its first entry and stays in the table.
        if (descriptor.descriptorLast < scan ||
            descriptor.descriptorLast >= g_jsonEntryTable.count ||
            ++parses > g_jsonEntryTable.count) {
            __builtin_trap();
        }
        scan = descriptor.descriptorLast + 1;
    }
    if (descriptor.listNames.size() > g_jsonEntryTable.count) {
        __builtin_trap();
    }
    return 0;
}
