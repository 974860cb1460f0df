#include "DownloadDescriptor.h"

#include "StorePageJson.h"

QString g_autoDownloadSaveType;

namespace {

bool downloadDescriptorHas(const QString &path, const char *word) {
    return path.contains(QLatin1String(word), Qt::CaseInsensitive);
}

} // namespace

void DownloadDescriptor::parse(int scanIndex) {
    const int count = g_jsonEntryTable.count;
    descriptorLast = scanIndex;
    descriptorType.clear();
    g_autoDownloadSaveType.clear();
    itemFileSize.clear();
    itemFullMd5.clear();
    itemUrlGiven = false;
    if (scanIndex < 0 || scanIndex >= count) {
        return;
    }
    QString pending;
    bool captureLink = false;
    const QString prefix = g_jsonEntryTable.entries[size_t(scanIndex)].path.left(4);
    for (int i = scanIndex; i < count; ++i) {
        const JsonEntry &entry = g_jsonEntryTable.entries[size_t(i)];
        if (captureLink && downloadDescriptorHas(entry.path, "link")) {
            listBaseLink = entry.value;
            captureLink = false;
            descriptorLast = i;
            continue;
        }
        if (entry.path.left(4).compare(prefix, Qt::CaseInsensitive) != 0) {
            descriptorLast = i - 1;
            return;
        }
        descriptorLast = i;
        if (downloadDescriptorHas(entry.path, "typelist")) {
            descriptorType = entry.value;
            captureLink = true;
        } else if (downloadDescriptorHas(entry.path, "save-type")) {
            g_autoDownloadSaveType = entry.value;
        } else if (downloadDescriptorHas(entry.path, "result") ||
                   downloadDescriptorHas(entry.path, "link")) {
        } else if (downloadDescriptorHas(entry.path, "#url#")) {
            itemUrl = entry.value;
            itemUrlGiven = true;
        } else if (downloadDescriptorHas(entry.path, "filename")) {
            itemFileName = entry.value;
        } else if (downloadDescriptorHas(entry.path, "lasturl")) {
        } else if (downloadDescriptorHas(entry.path, "downurl")) {
            pending = entry.value;
        } else if (downloadDescriptorHas(entry.path, "is-down")) {
            if (entry.value == QLatin1String("false")) {
                listNames << pending;
                pending.clear();
            }
        } else if (downloadDescriptorHas(entry.path, "file-size")) {
            itemFileSize = entry.value;
        } else if (downloadDescriptorHas(entry.path, "full-md5")) {
            itemFullMd5 = entry.value;
        }
    }
}
