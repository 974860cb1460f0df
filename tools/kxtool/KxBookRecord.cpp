/*
 * Describes a book through its format plug-in, then reads it into a model, reporting failures
 * through kxFail(). kxDescribeBook() makes the record from which kxReadBook() takes the path and
 * encoding. Reading may take several passes, whose progress is kept in global variables, and
 * kxReportCut() looks at the model once they are done.
 */
#include "KxBookRecord.h"

#include <cstdio>

#include "BookModel.h"
#include "BookReader.h"
#include "BookRecord.h"
#include "FormatModelSource.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "KXBookModelHooks.h"
#include "KXConfig.h"
#include "KXFile.h"
#include "KXInputLimits.h"
#include "KXOption.h"
#include "KxCommand.h"
#include "LibraryHooks.h"
#include "ReadingPassState.h"

void kxInstallBookRecordHooks() {
    // Held for the rest of the run: the store lives as long as its pointer.
    static KXSharedPtr<KXConfig> store;
    // An instance that already exists is kept, so calling this again does not replace the options
    // store.
    if (KXOption::configInstance().isNull()) {
        store = KXOption::createConfigInstance();
    }
    LibraryHooks::installRecordAccess();
}

KXSharedPtr<FormatPlugin> kxDescribeBook(const std::string &path, KXSharedPtr<BookRecord> &record) {
    const KXFile file(path);
    // The lookup comes before the file check, so a path that no format claims gets that message
    // even when the file is missing.
    KXSharedPtr<FormatPlugin> plugin = FormatPluginRegistry::instance().plugin(file, false);
    if (plugin.isNull()) {
        kxFail("no format reads " + path);
        return plugin;
    }
    if (!file.exists() || file.isDirectory()) {
        kxFail("cannot open " + path);
        return KXSharedPtr<FormatPlugin>();
    }
    const std::string &message = plugin->tryOpen(path);
    if (!message.empty()) {
        kxFail(path + ": " + message);
        return KXSharedPtr<FormatPlugin>();
    }
    // The caller's record is set before the description is read and stays set if that fails, so
    // success must be judged by the returned plug-in.
    record = BookRecord::create(path, 0, std::string(), std::string(), std::string());
    if (!plugin->readDescription(*record)) {
        kxFail("cannot read the description of " + path);
        return KXSharedPtr<FormatPlugin>();
    }
    return plugin;
}

bool kxReadBook(const BookRecord &record, BookModel &model) {
    // These are globals, so a second book in the same process would otherwise start from the
    // values the first one left.
    BookPartlyRead = 0;
    BookReadBlocks = 0;
    SavedParagraphIndex = 0;
    ClosedParagraphCount = 0;
    FormatModelSource::record(model, record.filePath(), record.encoding());
    const KXFile file(record.filePath());
    if (!KXBookModelHooks::installed().readWithPlugin(file, model)) {
        kxFail("no format reads " + record.filePath());
        return false;
    }
    // Further passes, as the reading window starts them; each one ends
    // further on (past more bytes or more documents), so this ends.
    std::size_t resumedAt = 0;
    // Starting at -1 lets the first further pass run even when the offset and the block count are
    // both still 0.
    int partsRead = -1;
    // Growth in either measure is enough to go on. If a pass leaves the offset at 9000 and the
    // block count unchanged, the loop ends with BookPartlyRead still set, which is reported below
    // as a failure.
    while (BookPartlyRead != 0 && (BookResumeOffset > resumedAt || BookReadBlocks > partsRead)) {
        resumedAt = BookResumeOffset;
        partsRead = BookReadBlocks;
        KXBookModelHooks::installed().readWithPlugin(file, model);
    }
    if (BookPartlyRead != 0) {
        kxFail("reading stopped before the end of " + record.filePath());
        return false;
    }
    return true;
}

void kxReportCut(const BookRecord &record, const BookModel &model) {
    if (!model.isTextCut()) {
        return;
    }
    // Both limits count as a cut text; isFull() tells the model's size limit from the one on
    // decoded text. The shift by 20 turns bytes into MiB.
    if (model.isFull()) {
        std::fprintf(stderr,
                     "kxtool: %s: the book is longer than the %zu MiB of model the engine holds "
                     "for a book; its rest is left out\n",
                     record.filePath().c_str(), KXInputLimits::MaxBookModelSize >> 20);
    } else {
        std::fprintf(stderr,
                     "kxtool: %s: the book decodes to more than the %zu MiB of text the engine "
                     "reads; its rest is left out\n",
                     record.filePath().c_str(), KXInputLimits::MaxDecodedTextSize >> 20);
    }
}
