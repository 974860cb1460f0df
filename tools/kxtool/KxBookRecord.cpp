#include "KxBookRecord.h"

#include <algorithm>

#include "BookModel.h"
#include "BookReader.h"
#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "KXBookModelHooks.h"
#include "KXConfig.h"
#include "KXFile.h"
#include "KXOption.h"
#include "KxCommand.h"
#include "ReadingPassState.h"

namespace {

KxBookRecord &recordOf(const BookRecord &book) {
    return *reinterpret_cast<KxBookRecord *>(const_cast<BookRecord *>(&book));
}

} // namespace

BookRecord &KxBookRecord::asBookRecord() {
    return *reinterpret_cast<BookRecord *>(this);
}

void kxInstallBookRecordHooks() {
    // Held for the rest of the run: the store lives as long as its pointer.
    static KXSharedPtr<KXConfig> store;
    if (KXOption::configInstance().isNull()) {
        store = KXOption::createConfigInstance();
    }
    KXBookModelHooks &model = KXBookModelHooks::installed();
    model.bookFilePath = [](const BookRecord &book) { return recordOf(book).path; };
    model.bookLanguage = [](const BookRecord &book) { return recordOf(book).language; };
    FormatBookHooks &format = FormatBookHooks::installed();
    format.bookEncoding = [](const BookRecord &book) { return recordOf(book).encoding; };
    format.setBookEncoding = [](BookRecord &book, const std::string &encoding) {
        recordOf(book).encoding = encoding;
    };
    format.setBookLanguage = [](BookRecord &book, const std::string &language) {
        recordOf(book).language = language;
    };
    format.setBookTitle = [](BookRecord &book, const std::string &title) {
        recordOf(book).title = title;
    };
    format.addBookAuthor = [](BookRecord &book, const std::string &name, const std::string &) {
        recordOf(book).authors.push_back(name);
    };
    format.bookTitle = [](const BookRecord &book) { return recordOf(book).title; };
    format.removeAllAuthors = [](BookRecord &book) { recordOf(book).authors.clear(); };
    format.removeAllTags = [](BookRecord &book) { recordOf(book).tags.clear(); };
    format.addBookTag = [](BookRecord &book, const std::string &tag) {
        std::vector<std::string> &tags = recordOf(book).tags;
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
            tags.push_back(tag);
        }
    };
    format.bookSeriesTitle = [](const BookRecord &book) { return recordOf(book).seriesTitle; };
    format.bookSeriesIndex = [](const BookRecord &book) { return recordOf(book).seriesIndex; };
    format.setBookSeries = [](BookRecord &book, const std::string &title, int index) {
        recordOf(book).seriesTitle = title;
        recordOf(book).seriesIndex = index;
    };
}

KXSharedPtr<FormatPlugin> kxDescribeBook(const std::string &path, KxBookRecord &record) {
    const KXFile file(path);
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
    record.path = path;
    if (!plugin->readDescription(record.asBookRecord())) {
        kxFail("cannot read the description of " + path);
        return KXSharedPtr<FormatPlugin>();
    }
    return plugin;
}

bool kxReadBook(const KxBookRecord &record, BookModel &model) {
    BookPartlyRead = 0;
    BookReadBlocks = 0;
    SavedParagraphIndex = 0;
    ClosedParagraphCount = 0;
    FormatModelSource::record(model, record.path, record.encoding);
    const KXFile file(record.path);
    if (!KXBookModelHooks::installed().readWithPlugin(file, model)) {
        kxFail("no format reads " + record.path);
        return false;
    }
    // Further passes, as the reading window starts them; each one ends
    // further on (past more bytes or more documents), so this ends.
    std::size_t resumedAt = 0;
    int partsRead = -1;
    while (BookPartlyRead != 0 && (BookResumeOffset > resumedAt || BookReadBlocks > partsRead)) {
        resumedAt = BookResumeOffset;
        partsRead = BookReadBlocks;
        KXBookModelHooks::installed().readWithPlugin(file, model);
    }
    if (BookPartlyRead != 0) {
        kxFail("reading stopped before the end of " + record.path);
        return false;
    }
    return true;
}
