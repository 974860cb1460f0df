/*
 * Answers which file and encoding a model is read from, asking the book record first and then the
 * source kept in the model's user data. The two values fall back separately, so a record with a
 * path but no encoding still gets the recorded encoding.
 */
#include "FormatModelSource.h"

#include "BookModel.h"
#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"

const std::string FormatModelSource::Key = "formatModelSource";

static const FormatModelSource *sourceOf(const BookModel &model) {
    KXSharedPtr<KXUserData> data = model.getUserData(FormatModelSource::Key);
    // Null when nothing is stored under the key or it is of another type. The plain pointer
    // outlives the local shared one because the model holds its own reference; use it only while
    // the model keeps the entry.
    return dynamic_cast<const FormatModelSource *>(data.get());
}

std::string FormatModelSource::pathOf(const BookModel &model) {
    std::string path = KXBookModelHooks::filePathOf(model.book().get());
    if (path.empty()) {
        const FormatModelSource *source = sourceOf(model);
        if (source != nullptr) {
            path = source->path;
        }
    }
    return path;
}

std::string FormatModelSource::encodingOf(const BookModel &model) {
    std::string encoding = FormatBookHooks::encodingOf(model.book().get());
    if (encoding.empty()) {
        const FormatModelSource *source = sourceOf(model);
        if (source != nullptr) {
            encoding = source->encoding;
        }
    }
    return encoding;
}

void FormatModelSource::record(BookModel &model, const std::string &path,
                               const std::string &encoding) {
    model.addUserData(Key, KXSharedPtr<KXUserData>(new FormatModelSource(path, encoding)));
}
