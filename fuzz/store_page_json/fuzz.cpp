// Store pages: untrusted JSON parsed and flattened into the entry table.
#include "StorePageJson.h"

#include <QFile>
#include <QTemporaryDir>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

// Parses each input as a page and traps if a parse that answers 0 leaves the table's filled and
// count unequal; other results are passed over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // One folder and path, made on the first call, serve every input.
    static QTemporaryDir dir;
    static const QByteArray actual = QFile::encodeName(dir.path() + QStringLiteral("/page.actual"));
    Json::Value root;
    const int result = parseAndFlattenJson(
        QByteArray(reinterpret_cast<const char *>(data), int(size)), actual, "input", root);
    if (result == 0 && g_jsonEntryTable.filled != g_jsonEntryTable.count) {
        __builtin_trap();
    }
    return 0;
}
